// EnemySwitch: what the switching-off of distant objects needs from an enemy: its Active
// property (an inactive enemy neither moves nor fires, and keeps its state for when it is
// switched on again). The enemy's controller implements it; OptimizationEnemy finds the first
// component on its object that does.
#pragma once

namespace game {

class EnemySwitch {
public:
    virtual ~EnemySwitch() = default;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
};

} // namespace game
