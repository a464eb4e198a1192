/*
 * Counts broken crystals of the accepted kinds, writing the count to the store before reporting
 * each step, so Initialize can resume from it. The subscription exists only while the quest is
 * tracked.
 */
#include "quests/QuestCrystals.h"

#include "economy/CrystalData.h"
#include "mining/Crystal.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>

namespace game {

void QuestCrystals::Bind(platform::FieldBuilder<QuestCrystals>& b) {
    b.Inherit<QuestBase>()
        .Field("_amount", &QuestCrystals::_amount)
        .Field("_any", &QuestCrystals::_any)
        .Field("_crytalls", &QuestCrystals::_crytalls);
}

void QuestCrystals::Initialize(platform::Engine& engine) {
    QuestBase::Initialize(engine);
    _currentAmount = Store().GetInt(_saveKey, 0);
    UpdateProgress();
}

void QuestCrystals::Reset(platform::KeyValueStore& store) {
    store.DeleteKey(_saveKey);
}

// Kinds are compared by pointer, so a crystal must refer to the very asset listed. Without `_any`,
// an empty list accepts nothing.
bool QuestCrystals::Counts(const CrystalData* data) const {
    return _any || std::find(_crytalls.begin(), _crytalls.end(), data) != _crytalls.end();
}

void QuestCrystals::StartTracking() {
    _crystalDestroyed = Crystal::OnDestroyed.Subscribe([this](Crystal& crystal) {
        if (!Counts(crystal.Data())) return;
        ++_currentAmount;
        Store().SetInt(_saveKey, _currentAmount);
        UpdateProgress();
    });
}

} // namespace game
