// LastGear: marks the last surviving ship of a group as the one that drops the gear. When
// created it clears the flag on every listed ship; each frame the flag is set on the one ship
// still alive when exactly one is, and cleared on every other (so a respawned wing starts over).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace game {

class EnemyController;

class LastGear : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<LastGear>& b) {
        b.Field("_enemyControllers", &LastGear::_enemyControllers);
    }

    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<platform::ObjectRef<EnemyController>> _enemyControllers;
};

} // namespace game
