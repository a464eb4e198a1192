// QuestLevel: reach world level `_level`. It keeps no count of its own: its progress is the level
// controller's current level (1 without one), re-read on every move of the lifetime total.
#pragma once

#include "quests/QuestBase.h"

namespace game {

class QuestLevel : public QuestBase {
public:
    static void Bind(platform::FieldBuilder<QuestLevel>& b) {
        b.Inherit<QuestBase>().Field("_level", &QuestLevel::_level);
    }

    int CurrentAmount() const override;
    int TargetAmount() const override { return _level; }

protected:
    void StartTracking() override;
    void StopTracking() override { _levelUpdated.Reset(); }

private:
    int _level = 2; // 1-based world level to reach
    platform::Subscription _levelUpdated;
};

} // namespace game
