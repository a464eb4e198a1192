// QuestSpawnerPoint: one place where its parent quest spawner may offer a quest, used from world
// level `_needLevel` on. Without a level controller the player counts as on level 1.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class QuestSpawnerPoint : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<QuestSpawnerPoint>& b) {
        b.Field("_needLevel", &QuestSpawnerPoint::_needLevel);
    }

    bool Available() const;

private:
    int _needLevel = 1; // 1-based level from which the point is used
};

} // namespace game
