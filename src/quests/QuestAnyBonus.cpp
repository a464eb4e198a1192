/*
 * Counts bonus activations of every type, storing the count at each one so that Initialize can
 * read it back.
 */
#include "quests/QuestAnyBonus.h"

#include "bonuses/BonusBase.h"
#include "platform/store/KeyValueStore.h"

namespace game {

void QuestAnyBonus::Bind(platform::FieldBuilder<QuestAnyBonus>& b) {
    b.Inherit<QuestBase>().Field("_amount", &QuestAnyBonus::_amount);
}

void QuestAnyBonus::Initialize(platform::Engine& engine) {
    // Must run first, as it sets the store that Store() returns.
    QuestBase::Initialize(engine);
    _currentAmount = Store().GetInt(_saveKey, 0);
    UpdateProgress();
}

void QuestAnyBonus::Reset(platform::KeyValueStore& store) {
    store.DeleteKey(_saveKey);
}

void QuestAnyBonus::StartTracking() {
    _bonusActivated = BonusBase::ActivatedStatic.Subscribe([this](BonusType) {
        ++_currentAmount;
        Store().SetInt(_saveKey, _currentAmount);
        // Comes last because reaching the amount can call StopTracking, which drops this very
        // subscription.
        UpdateProgress();
    });
}

} // namespace game
