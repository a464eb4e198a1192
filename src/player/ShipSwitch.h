// ShipSwitch: shows the ship model of the ship upgrade's level (model i for level i + 1) and
// hides the others. When the upgrade is bought the new model pops in: it starts at a hundredth
// of its size and the object's animation grows `_scale` back to 1, with an effect and a one-shot
// feedback; the ship's engine sound follows the model. Updated is raised after every switch
// (the mining lasers re-read the model on it).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {
class SceneObject;
class Template;
class Transform;
} // namespace platform

namespace game {

class FeedbackSingleSO;
class UpgradeShip;

class ShipSwitch : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ShipSwitch>& b);

    /// The current model: ship level - 1 (0 without a ship upgrade).
    int Index() const;
    /// The model object shown (null without models).
    platform::SceneObject* CurrentSkin() const;

    /// Raised after every model update.
    platform::Event<ShipSwitch> Updated;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// Shows the current model and hides the others; returns the model shown.
    platform::SceneObject* ShowCurrent();
    void ShipBought();

    std::vector<platform::ObjectRef<platform::SceneObject>> _skins; // one per ship model
    platform::Template* _effect = nullptr;                          // created at a model change
    platform::ObjectRef<platform::Transform> _effectSpawnPoint;     // where the effect is created
    UpgradeShip* _ship = nullptr;                                   // level 1 = model 0
    FeedbackSingleSO* _feedback = nullptr;                          // played at a model change
    float _scale = 1;                      // pop-in factor, driven by the animation
    platform::Vec3 _defaultScale{1, 1, 1}; // the current model's own local scale
    platform::Subscription _bought;
};

} // namespace game
