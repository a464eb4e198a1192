// InstantiateHelper: a marker component with no fields and no behaviour; content places it where
// a spot needs a component to be found by.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class InstantiateHelper : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<InstantiateHelper>&) {}
};

} // namespace game
