// Teleport: the level portal of the main scene. It shows the number and reward of the next portal
// level and the portal energy with its countdown; while the ship is near, its panel offers the
// enter button (spends energy, TeleportTimer::TryActivate) or, when energy is short, the button
// that enters for a completed rewarded advert without spending. With every portal level played
// the portal removes itself when created. While the ship is within `_buildRadius` the next
// level's scene is built in the background and held, so that entering only swaps it in; it is
// dropped again once the ship is half as far again away.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class SceneLoad;
class Text;
class Transform;
} // namespace platform

namespace game {

class LevelConfig;

class Teleport : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<Teleport>& b);

    /// "m:ss" for a countdown of `seconds` (whole seconds, rounded down).
    static std::string TimerText(float seconds);

    /// The enter button: spends energy and loads the next portal level.
    void Activate();
    /// The advert button: after a completed advert, loads the level without spending energy.
    void ActivateForReward();

    /// Whether the panel is shown (the ship is near).
    bool PanelShown() const;
    /// The enter button's and the advert button's objects (null when not set).
    platform::SceneObject* ButtonDefault() const { return _buttonDefault.Get(); }
    platform::SceneObject* ButtonReward() const { return _buttonReward.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The held background build of the next level's scene (null while the ship is far).
    std::shared_ptr<const platform::SceneLoad> HeldLevel() const { return _level; }

private:
    void RefreshEnergy();
    void RefreshTimer();
    /// Starts or drops the held build of the next level for the ship `distance` away.
    void HoldLevel(float distance);

    LevelConfig* _levelConfig = nullptr;
    platform::ObjectRef<platform::Text> _levelText;              // number of the next portal level
    platform::ObjectRef<platform::Text> _timerText;              // time until the next energy unit
    platform::ObjectRef<platform::Text> _energyText;             // "current/max"
    platform::ObjectRef<platform::SceneObject> _energyIndicator; // badge, moved while not full
    float _energyIndicatorAdsPositionX = 0;             // its local x while energy is not full
    platform::ObjectRef<platform::Text> _reward;        // "+{reward}$"
    platform::ObjectRef<platform::SceneObject> _button; // the panel, shown while the ship is near
    platform::ObjectRef<platform::SceneObject> _buttonDefault; // enter (costs energy)
    platform::ObjectRef<platform::SceneObject> _buttonReward;  // enter for an advert
    float _radius = 6;       // world units on the plane, times ShipRadius::Multiplier
    float _buildRadius = 30; // the same, for building the next level ahead

    std::shared_ptr<platform::SceneLoad> _level;
    platform::Subscription _energyChanged;
    std::vector<platform::Subscription> _clicks;
};

} // namespace game
