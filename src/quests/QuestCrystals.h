// QuestCrystals: break `_amount` crystals, of any kind or only of the kinds in `_crytalls`. The
// count is stored under the save key.
#pragma once

#include "quests/QuestBase.h"

#include <vector>

namespace game {

class CrystalData;

class QuestCrystals : public QuestBase {
public:
    static void Bind(platform::FieldBuilder<QuestCrystals>& b);

    int CurrentAmount() const override { return _currentAmount; }
    int TargetAmount() const override { return _amount; }
    void Initialize(platform::Engine& engine) override;
    void Reset(platform::KeyValueStore& store) override;

protected:
    void StartTracking() override;
    void StopTracking() override { _crystalDestroyed.Reset(); }

private:
    bool Counts(const CrystalData* data) const;

    int _amount = 1;
    bool _any = true;
    std::vector<CrystalData*> _crytalls; // kinds that count when not `_any`
    int _currentAmount = 0;
    platform::Subscription _crystalDestroyed;
};

} // namespace game
