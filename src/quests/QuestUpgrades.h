// QuestUpgrades: buy upgrade levels. Each info either adds `_amount` levels to the level the
// upgrade had when the quest was first activated (Add; that level is stored under
// K + "_" + upgrade id + "_Initial") or asks for level `_amount` itself (To). Progress is read from
// the upgrades' levels, so levels bought before the quest count for a To info.
#pragma once

#include "economy/Upgrade.h"
#include "quests/QuestBase.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

enum class QuestUpgradeType : int32_t { Add = 0, To = 1 };

inline auto EnumNames(QuestUpgradeType) {
    return std::array{std::pair{"Add", QuestUpgradeType::Add},
                      std::pair{"To", QuestUpgradeType::To}};
}

struct QuestUpgradeInfo {
    static void Bind(platform::FieldBuilder<QuestUpgradeInfo>& b) {
        b.Field("_upgrade", &QuestUpgradeInfo::_upgrade)
            .Field("_amount", &QuestUpgradeInfo::_amount)
            .Field("_type", &QuestUpgradeInfo::_type);
    }
    int CurrentLevel() const;
    int TargetLevel() const {
        return _type == QuestUpgradeType::To ? _amount : InitialLevel + _amount;
    }

    Upgrade* _upgrade = nullptr;
    int _amount = 1;
    QuestUpgradeType _type = QuestUpgradeType::Add;
    int InitialLevel = 1; // run time: the level when the quest was first activated
};

class QuestUpgrades : public QuestBase {
public:
    static void Bind(platform::FieldBuilder<QuestUpgrades>& b);

    int CurrentAmount() const override;
    int TargetAmount() const override { return _targetAmount; }
    void Initialize(platform::Engine& engine) override;
    void Reset(platform::KeyValueStore& store) override;

    const std::vector<QuestUpgradeInfo>& Infos() const { return _upgradeInfos; }

protected:
    void StartTracking() override;
    void StopTracking() override { _bought.clear(); }

private:
    std::string InitialKey(const QuestUpgradeInfo& info) const;

    std::vector<QuestUpgradeInfo> _upgradeInfos;
    bool _countSeparately = true;
    int _targetAmount = 0;
    std::vector<platform::Subscription> _bought;
};

} // namespace game
