// BonusSpawnerPoint: one place where its parent spawner may put a pick-up, used from level
// `_needLevel` on. Without a level controller the player counts as on level 1.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class BonusSpawnerPoint : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<BonusSpawnerPoint>& b) {
        b.Field("_needLevel", &BonusSpawnerPoint::_needLevel);
    }

    int NeedLevel() const { return _needLevel; }
    bool Available() const;

private:
    int _needLevel = 1; // 1-based level from which the point is used
};

} // namespace game
