// TeleportReturn: the teleport of a portal-level scene that brings the ship back to the main
// scene. The level quest hides it until the level's reward is claimed. So far it is only the
// object to find; its panel, radius and scene load join it with the teleport logic.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class TeleportReturn : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<TeleportReturn>&) {}
};

} // namespace game
