/*
 * Shared progress and completion logic of quests. Derived classes supply the amounts and tracking
 * hooks and call UpdateProgress after a change; it raises the events and ends tracking at the
 * target. Initialize has to come first, since it sets the store.
 */
#include "quests/QuestBase.h"

#include "platform/content/Template.h"
#include "platform/store/KeyValueStore.h"
#include "quests/QuestHandler.h"

namespace game {

void QuestBase::Bind(platform::FieldBuilder<QuestBase>& b) {
    b.Field("_title", &QuestBase::_title)
        .Field("_description", &QuestBase::_description)
        .Field("_icon", &QuestBase::_icon)
        .Field("_reward", &QuestBase::_reward)
        .Field("_saveKey", &QuestBase::_saveKey)
        .Field("_questPrefab", &QuestBase::_questPrefab);
}

void QuestBase::Initialize(platform::Engine& engine) {
    _store.Set(&platform::StoreOf(engine));
    _tracking = false;
}

platform::KeyValueStore& QuestBase::Store() const {
    return platform::StoreOr(_store.Get(), "a quest never initialised");
}

float QuestBase::Progress() const {
    const int target = TargetAmount();
    // 3 of 4 gives 0.75; a target of 0 gives 0 instead of a division by zero.
    return target > 0 ? static_cast<float>(CurrentAmount()) / static_cast<float>(target) : 0.0f;
}

void QuestBase::UpdateProgress() {
    ProgressChanged.Raise();
    if (CurrentAmount() < TargetAmount()) return;
    // Raised at every update at or past the target, even while a finished quest is loaded;
    // CompletedFirstTime also needs tracking to be on.
    Completed.Raise();
    if (!_tracking) return;
    CompletedFirstTime.Raise();
    // A handler of the first completion may already have stopped tracking (a new activation).
    if (_tracking) {
        _tracking = false;
        StopTracking();
    }
}

void QuestBase::SetTracking(bool active) {
    // Without this test a repeated activation would call StartTracking twice.
    if (active == _tracking) return;
    _tracking = active;
    if (active)
        StartTracking();
    else
        StopTracking();
}

void QuestBase::Activate() {
    if (QuestHandler* handler = QuestHandler::Instance()) handler->ActivateQuest(*this);
}

} // namespace game
