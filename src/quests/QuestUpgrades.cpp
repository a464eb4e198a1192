/*
 * Measures a quest's progress as a sum over upgrade levels, read live rather than counted.
 * Initialize fixes the starting level of each info and adds up the target, and it must run before
 * CurrentAmount, which subtracts those starting levels. While tracking, a purchase only triggers
 * UpdateProgress.
 */
#include "quests/QuestUpgrades.h"

#include "economy/Upgrade.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>

namespace game {

int QuestUpgradeInfo::CurrentLevel() const {
    // An info without an upgrade counts as level 0.
    return _upgrade ? _upgrade->Level() : 0;
}

void QuestUpgrades::Bind(platform::FieldBuilder<QuestUpgrades>& b) {
    b.Inherit<QuestBase>()
        .Field("_upgradeInfos", &QuestUpgrades::_upgradeInfos)
        .Field("_countSeparately", &QuestUpgrades::_countSeparately);
}

std::string QuestUpgrades::InitialKey(const QuestUpgradeInfo& info) const {
    return _saveKey + "_" + (info._upgrade ? info._upgrade->Id() : std::string()) + "_Initial";
}

void QuestUpgrades::Initialize(platform::Engine& engine) {
    QuestBase::Initialize(engine);
    platform::KeyValueStore& store = Store();
    // Starting from zero keeps a repeated Initialize from doubling the target.
    _targetAmount = 0;
    for (QuestUpgradeInfo& info : _upgradeInfos) {
        const std::string key = InitialKey(info);
        // A stored level wins over the live one, so levels gained before a restart still count.
        if (store.HasKey(key)) {
            info.InitialLevel = store.GetInt(key, 0);
        } else {
            info.InitialLevel = info.CurrentLevel();
            store.SetInt(key, info.InitialLevel);
        }
        _targetAmount += info._amount;
    }
}

void QuestUpgrades::Reset(platform::KeyValueStore& store) {
    for (const QuestUpgradeInfo& info : _upgradeInfos)
        store.DeleteKey(InitialKey(info));
}

int QuestUpgrades::CurrentAmount() const {
    int sum = 0;
    for (const QuestUpgradeInfo& info : _upgradeInfos) {
        const int level = info.CurrentLevel();
        if (info._type == QuestUpgradeType::To)
            sum += level;
        else if (_countSeparately)
            sum += std::clamp(level, 0, info.TargetLevel()) - info.InitialLevel;
        else
            sum += level - info.InitialLevel;
    }
    return sum;
}

void QuestUpgrades::StartTracking() {
    _bought.clear();
    for (QuestUpgradeInfo& info : _upgradeInfos)
        if (info._upgrade)
            _bought.push_back(info._upgrade->OnBought.Subscribe([this] { UpdateProgress(); }));
}

} // namespace game
