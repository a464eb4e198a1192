/*
 * Runs a countdown and, when it ends, walks the quest list in order to the first entry without a
 * stored completed key. That quest's prefab is placed at a random available child point, and the
 * resulting pick-up holds the countdown until it is removed or its quest ends. The handler writes
 * the completed key on a claim, which is what moves the chain forward.
 */
#include "quests/QuestSpawner.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "quests/QuestBase.h"
#include "quests/QuestGameObject.h"
#include "quests/QuestHandler.h"
#include "quests/QuestList.h"
#include "quests/QuestSpawnerPoint.h"

namespace game {

void QuestSpawner::Bind(platform::FieldBuilder<QuestSpawner>& b) {
    b.Field("_quessList", &QuestSpawner::_quessList)
        .Field("_minStartDelay", &QuestSpawner::_minStartDelay)
        .Field("_maxStartDelay", &QuestSpawner::_maxStartDelay)
        .Field("_minInterval", &QuestSpawner::_minInterval)
        .Field("_maxInterval", &QuestSpawner::_maxInterval);
}

// Without a handler in the scene no quest counts as current, so the countdown runs.
static bool QuestIsCurrent() {
    const QuestHandler* handler = QuestHandler::Instance();
    return handler && handler->CurrentQuest();
}

bool QuestSpawner::ChainFinished() const {
    if (!_quessList || _quessList->Quests().empty()) return false;
    const QuestBase* last = _quessList->Quests().back();
    return last && platform::StoreOf(GetEngine()).HasKey(last->CompletedKey());
}

void QuestSpawner::OnStart() {
    platform::Random& random = GetRandom();
    // With a restored quest already current the longer interval is drawn; it starts to run only
    // once that quest has ended.
    _time = QuestIsCurrent() ? random.Range(_minInterval, _maxInterval)
                             : random.Range(_minStartDelay, _maxStartDelay);
    if (ChainFinished()) GetEngine().Destroy(Object());
}

void QuestSpawner::OnUpdate() {
    const QuestGameObject* pickUp = _currentQuestGameObject.Get();
    // The time left is frozen here, not redrawn. Removed() is asked because a used pick-up still
    // exists until the end of the frame.
    if (QuestIsCurrent() || (pickUp && !pickUp->Removed())) return;
    _time -= GetTime().DeltaTime();
    if (_time > 0) return;
    SpawnQuest();
    // Drawn even when SpawnQuest placed nothing, so a moment without available points costs a
    // whole interval before the next try.
    _time = GetRandom().Range(_minInterval, _maxInterval);
}

std::vector<QuestSpawnerPoint*> QuestSpawner::AvailablePoints() const {
    std::vector<QuestSpawnerPoint*> points;
    for (platform::Transform* child : GetTransform().Children()) {
        if (!child->Object().ActiveInHierarchy()) continue;
        if (auto* point = child->Object().GetComponent<QuestSpawnerPoint>())
            if (point->Available()) points.push_back(point);
    }
    return points;
}

void QuestSpawner::SpawnQuest() {
    const std::vector<QuestSpawnerPoint*> points = AvailablePoints();
    if (points.empty() || !_quessList) return;
    QuestSpawnerPoint* point = points[GetRandom().Range(0, static_cast<int>(points.size()))];
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    const std::vector<QuestBase*>& quests = _quessList->Quests();
    for (size_t i = 0; i < quests.size(); ++i) {
        QuestBase* quest = quests[i];
        if (!quest) continue;
        // Tested before the general skip below, which would pass over a claimed last quest and
        // leave the spawner running.
        if (i + 1 == quests.size() && store.HasKey(quest->CompletedKey())) {
            GetEngine().Destroy(Object());
            return;
        }
        if (store.HasKey(quest->CompletedKey())) continue;
        // A quest without a prefab holds up the chain; later quests are not offered in its place.
        if (!quest->QuestPrefab()) return;
        // Under the spawner, so the pick-up goes with its world when the world is switched off.
        platform::SceneObject* made = platform::Instantiate(GetEngine(), *quest->QuestPrefab(),
                                                            point->GetTransform().Position(),
                                                            platform::Quat{1, 0, 0, 0}, &Object());
        if (!made) return;
        if (auto* pickUp = made->GetComponent<QuestGameObject>()) {
            _currentQuestGameObject = pickUp;
            pickUp->SetQuest(*quest);
        }
        return;
    }
}

} // namespace game
