// QuestAnyBonus: use `_amount` timed bonuses of any kind. The count is stored under the save key.
#pragma once

#include "quests/QuestBase.h"

namespace game {

class QuestAnyBonus : public QuestBase {
public:
    static void Bind(platform::FieldBuilder<QuestAnyBonus>& b);

    int CurrentAmount() const override { return _currentAmount; }
    int TargetAmount() const override { return _amount; }
    void Initialize(platform::Engine& engine) override;
    void Reset(platform::KeyValueStore& store) override;

protected:
    void StartTracking() override;
    void StopTracking() override { _bonusActivated.Reset(); }

private:
    int _amount = 1;
    int _currentAmount = 0;
    platform::Subscription _bonusActivated;
};

} // namespace game
