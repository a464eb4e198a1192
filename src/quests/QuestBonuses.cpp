/*
 * Keeps one stored count per bonus kind and, in memory, their sum as the quest's current amount.
 * Initialize rebuilds that sum from the store; after that each activation heard while tracking
 * writes one count and moves the sum by the same step. Store() is bound by QuestBase::Initialize,
 * so Needs and the event handler rely on Initialize having run.
 */
#include "quests/QuestBonuses.h"

#include "bonuses/BonusBase.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>

namespace game {

void QuestBonuses::Bind(platform::FieldBuilder<QuestBonuses>& b) {
    b.Inherit<QuestBase>()
        .Field("_bonusInfos", &QuestBonuses::_bonusInfos)
        .Field("_countSeparately", &QuestBonuses::_countSeparately);
}

int QuestBonuses::TargetAmount() const {
    int sum = 0;
    for (const QuestBonusInfo& info : _bonusInfos)
        sum += info._amount;
    return sum;
}

std::string QuestBonuses::KeyOf(BonusType type) const {
    return _saveKey + "_" + BonusTypeName(type) + "_Current";
}

// With an amount of 3 and a count of 5 this gives 3 when counting separately, else 5, so a surplus
// of one kind can then make up for another.
int QuestBonuses::Limited(const QuestBonusInfo& info, int count) const {
    return _countSeparately ? std::min(count, info._amount) : count;
}

void QuestBonuses::Initialize(platform::Engine& engine) {
    QuestBase::Initialize(engine);
    _currentAmount = 0;
    for (const QuestBonusInfo& info : _bonusInfos)
        _currentAmount += Limited(info, Store().GetInt(KeyOf(info._bonusType), 0));
}

void QuestBonuses::Reset(platform::KeyValueStore& store) {
    for (const QuestBonusInfo& info : _bonusInfos)
        store.DeleteKey(KeyOf(info._bonusType));
}

void QuestBonuses::StartTracking() {
    _bonusActivated =
        BonusBase::ActivatedStatic.Subscribe([this](BonusType type) { OnBonusActivated(type); });
}

bool QuestBonuses::Needs(BonusType type) const {
    auto info = std::find_if(_bonusInfos.begin(), _bonusInfos.end(),
                             [type](const QuestBonusInfo& i) { return i._bonusType == type; });
    if (info == _bonusInfos.end()) return false;
    return !_countSeparately || Store().GetInt(KeyOf(type), 0) < info->_amount;
}

void QuestBonuses::OnBonusActivated(BonusType type) {
    auto info = std::find_if(_bonusInfos.begin(), _bonusInfos.end(),
                             [type](const QuestBonusInfo& i) { return i._bonusType == type; });
    if (info == _bonusInfos.end()) return;
    platform::KeyValueStore& store = Store();
    const std::string key = KeyOf(type);
    const int before = store.GetInt(key, 0);
    const int after = Limited(*info, before + 1);
    store.SetInt(key, after);
    // A kind at its limit adds nothing: amount 3, before 3, after 3. A stored 5 is cut to 3 here,
    // but Initialize had already summed it as 3, so the difference of -2 must not be subtracted.
    _currentAmount += std::max(0, after - before);
    UpdateProgress();
}

} // namespace game
