/*
 * Loads a stored count at initialisation and raises it by one per bonus activation while tracking.
 * Each step is saved before progress is announced, so handlers find the store up to date.
 */
#include "quests/QuestAnyBonus.h"

#include "bonuses/BonusBase.h"
#include "platform/store/KeyValueStore.h"

namespace game {

void QuestAnyBonus::Bind(platform::FieldBuilder<QuestAnyBonus>& b) {
    b.Inherit<QuestBase>().Field("_amount", &QuestAnyBonus::_amount);
}

void QuestAnyBonus::Initialize() {
    QuestBase::Initialize();
    _currentAmount = platform::CurrentStore().GetInt(_saveKey, 0);
    // A stored count already at the target raises Completed here but not CompletedFirstTime, since
    // the base has just cleared the tracking flag.
    UpdateProgress();
}

void QuestAnyBonus::Reset() {
    platform::CurrentStore().DeleteKey(_saveKey);
}

void QuestAnyBonus::StartTracking() {
    _bonusActivated = BonusBase::ActivatedStatic.Subscribe([this](BonusType) {
        ++_currentAmount;
        platform::CurrentStore().SetInt(_saveKey, _currentAmount);
        UpdateProgress();
    });
}

} // namespace game
