// OptimizationObject: an object whose costly part the OptimizationController switches off while
// the ship is far away. It registers with the controller when first run (and, with no
// controller in the scene, removes itself: the component, not its object) and unregisters when
// destroyed. The kinds:
//  - OptimizationGameObject: activates or deactivates its object, but only while the object is
//    still in the state the optimiser set last; one a gameplay system switched is left alone.
//  - OptimizationAnimation: enables or disables an animation component of the object (its
//    Animator unless `_animation` names another component).
//  - OptimizationEnemy: sets the enemy's Active property through its EnemySwitch.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class EnemySwitch;

class OptimizationObject : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<OptimizationObject>&) {}

    /// Switches the object's costly part on or off.
    virtual void SetActive(bool active) = 0;

    void OnStart() override;
    void OnDestroy() override;
};

class OptimizationGameObject : public OptimizationObject {
public:
    static void Bind(platform::FieldBuilder<OptimizationGameObject>&) {}

    void SetActive(bool active) override;
    void OnCreate() override;

private:
    bool _active = true; // the state the optimiser set last
};

class OptimizationAnimation : public OptimizationObject {
public:
    static void Bind(platform::FieldBuilder<OptimizationAnimation>& b) {
        b.Field("_animation", &OptimizationAnimation::_animation);
    }

    void SetActive(bool active) override;
    void OnCreate() override;

private:
    platform::ObjectRef<platform::Component> _animation; // the object's Animator when unset
};

class OptimizationEnemy : public OptimizationObject {
public:
    static void Bind(platform::FieldBuilder<OptimizationEnemy>&) {}

    void SetActive(bool active) override;
    void OnCreate() override;
    /// The enemy found when created; null when the object carries none.
    EnemySwitch* Enemy() const;

private:
    platform::ObjectRef<platform::Component> _enemyController; // implements EnemySwitch
};

} // namespace game
