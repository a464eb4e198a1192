// EnemyBonusSpawner: lets a destroyed enemy ship drop a bonus pick-up by chance. At each
// destruction of its ship it draws once; below `_chance` a uniformly chosen pick-up template
// appears where the ship is. Outside the level progression (no level known) nothing drops.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace platform {
class Template;
}

namespace game {

class EnemyBonusSpawner : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<EnemyBonusSpawner>& b);

    /// Raised with each pick-up made.
    platform::Event<EnemyBonusSpawner, platform::SceneObject&> Dropped;
    /// Raised with each pick-up made by any spawner.
    static platform::StaticEvent<EnemyBonusSpawner, platform::SceneObject&> DroppedStatic;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Drop();

    std::vector<platform::Template*> _bonusPrefabs;
    float _chance = 0.25f; // 0..1 per destruction

    platform::Subscription _destroyed;
};

} // namespace game
