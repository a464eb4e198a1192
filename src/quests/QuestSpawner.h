// QuestSpawner: offers the next unclaimed quest of its list as a pick-up at one of its available
// child points. Its timer runs only while no quest is current and no pick-up of it exists; the
// first offer comes after a start delay, later ones after a random interval drawn at each offer.
// Once the chain's last quest is claimed the spawner removes itself.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace game {

class QuestGameObject;
class QuestList;
class QuestSpawnerPoint;

class QuestSpawner : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<QuestSpawner>& b);

    /// Offers the first unclaimed quest at a random available point (nothing without one).
    void SpawnQuest();
    float TimeToNext() const { return _time; }
    QuestGameObject* CurrentPickUp() const { return _currentQuestGameObject.Get(); }

    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<QuestSpawnerPoint*> AvailablePoints() const;
    bool ChainFinished() const;

    QuestList* _quessList = nullptr;
    float _minStartDelay = 5;  // seconds
    float _maxStartDelay = 10; // seconds
    float _minInterval = 20;   // seconds
    float _maxInterval = 40;   // seconds
    float _time = 0;           // seconds to the next offer
    platform::ObjectRef<QuestGameObject> _currentQuestGameObject;
};

} // namespace game
