// QuestBonuses: use given numbers of given bonus kinds. Each info's count is stored under
// K + "_" + kind name + "_Current"; when counting separately a kind counts no further than its
// info's amount, so extra bonuses of one kind do not stand in for another.
#pragma once

#include "bonuses/BonusType.h"
#include "quests/QuestBase.h"

#include <string>
#include <vector>

namespace game {

struct QuestBonusInfo {
    static void Bind(platform::FieldBuilder<QuestBonusInfo>& b) {
        b.Field("_bonusType", &QuestBonusInfo::_bonusType)
            .Field("_amount", &QuestBonusInfo::_amount);
    }
    BonusType _bonusType = BonusType::Speed;
    int _amount = 1;
};

class QuestBonuses : public QuestBase {
public:
    static void Bind(platform::FieldBuilder<QuestBonuses>& b);

    int CurrentAmount() const override { return _currentAmount; }
    int TargetAmount() const override;
    void Initialize(platform::Engine& engine) override;
    void Reset(platform::KeyValueStore& store) override;
    /// Whether a bonus of `type` would still count.
    bool Needs(BonusType type) const;

protected:
    void StartTracking() override;
    void StopTracking() override { _bonusActivated.Reset(); }

private:
    std::string KeyOf(BonusType type) const;
    int Limited(const QuestBonusInfo& info, int count) const;
    void OnBonusActivated(BonusType type);

    std::vector<QuestBonusInfo> _bonusInfos;
    bool _countSeparately = true;
    int _currentAmount = 0;
    platform::Subscription _bonusActivated;
};

} // namespace game
