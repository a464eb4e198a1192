// QuestEnemies: destroy `_amountToDestroy` enemy ships (of any type, or of the types in
// `_enemyTypes`), or with `_all` as many as were present and active when the quest was
// initialised. The count is stored under the save key.
#pragma once

#include "combat/EnemyType.h"
#include "quests/QuestBase.h"

#include <vector>

namespace game {

class QuestEnemies : public QuestBase {
public:
    static void Bind(platform::FieldBuilder<QuestEnemies>& b);

    int CurrentAmount() const override { return _currentAmount; }
    int TargetAmount() const override { return _all ? _allAmount : _amountToDestroy; }
    void Initialize(platform::Engine& engine) override;
    void Reset(platform::KeyValueStore& store) override;
    /// Whether a destroyed ship of `type` counts.
    bool Counts(EnemyType type) const;

protected:
    void StartTracking() override;
    void StopTracking() override { _enemyDestroyed.Reset(); }

private:
    int _amountToDestroy = 1;
    bool _all = false;
    bool _any = true;
    std::vector<EnemyType> _enemyTypes; // types that count when not `_any`
    int _currentAmount = 0;
    int _allAmount = 0; // enemy ships in the scene at initialisation
    platform::Subscription _enemyDestroyed;
};

} // namespace game
