/*
 * Drives the portal from two sources: the ship's distance, measured every frame, and the energy
 * kept by TeleportTimer. Distance shows or hides the panel and starts or drops the background
 * build of the next level. Energy changes arrive through an event and choose between the enter and
 * advert buttons, while the countdown text is polled. Both buttons hand over to TeleportTimer,
 * which loads the scene.
 */
#include "world/Teleport.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/ShipRadius.h"
#include "services/AdsManager.h"
#include "world/LevelConfig.h"
#include "world/TeleportTimer.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace game {

void Teleport::Bind(platform::FieldBuilder<Teleport>& b) {
    b.Field("_levelConfig", &Teleport::_levelConfig)
        .Field("_levelText", &Teleport::_levelText)
        .Field("_timerText", &Teleport::_timerText)
        .Field("_energyText", &Teleport::_energyText)
        .Field("_energyIndicator", &Teleport::_energyIndicator)
        .Field("_energyIndicatorAdsPositionX", &Teleport::_energyIndicatorAdsPositionX)
        .Field("_reward", &Teleport::_reward)
        .Field("_button", &Teleport::_button)
        .Field("_buttonDefault", &Teleport::_buttonDefault)
        .Field("_buttonReward", &Teleport::_buttonReward)
        .Field("_radius", &Teleport::_radius)
        .Field("_buildRadius", &Teleport::_buildRadius);
}

// Negative input counts as 0, and minutes are not split into hours. For example, 75.9 gives 75
// whole seconds and "1:15", 9.8 gives "0:09" and 3600 gives "60:00".
std::string Teleport::TimerText(float seconds) {
    const int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
    const int m = whole / 60;
    const int s = whole % 60;
    return m != 0 ? fmt::format("{}:{:02}", m, s) : fmt::format("0:{:02}", s);
}

void Teleport::OnCreate() {
    if (!_levelConfig) {
        platform::Log::Warn("teleport", "{}: no level config set", Name());
        return;
    }
    const platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    _levelConfig->ResetLevel();
    // Leaves before anything is subscribed, so a portal with no level left has no handlers to
    // release.
    if (!_levelConfig->LevelAvailable(store)) {
        GetEngine().Destroy(Object());
        return;
    }
    // The stored index counts from 0, so index 0 is shown as level 1.
    if (auto* t = _levelText.Get()) t->SetText(std::to_string(_levelConfig->LevelIndex(store) + 1));
    if (auto* t = _reward.Get()) t->SetText(fmt::format("+{}$", _levelConfig->GetReward(store)));
    RefreshEnergy();
    RefreshTimer();
    _energyChanged = TeleportTimer::EnergyChanged.Subscribe([this] { RefreshEnergy(); });
    // Comparing addresses tells which button is being wired. An unset reference, or an object
    // without a Button, is skipped.
    for (auto* ref : {&_buttonDefault, &_buttonReward}) {
        platform::SceneObject* o = ref->Get();
        auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
        if (!button) continue;
        if (ref == &_buttonDefault)
            _clicks.push_back(button->OnClick([this] { Activate(); }));
        else
            _clicks.push_back(button->OnClick([this] { ActivateForReward(); }));
    }
}

void Teleport::OnDestroy() {
    // The handlers capture `this`, so they must be released before the portal goes.
    _energyChanged.Reset();
    _clicks.clear();
    // A held level is left to the scene manager: the next scene load drops it, and cancelling
    // here could destroy objects while the engine walks the roots it is destroying.
    _level.reset();
}

void Teleport::Activate() {
    if (auto* timer = TeleportTimer::Instance()) timer->TryActivate();
}

void Teleport::ActivateForReward() {
    // The callback captures nothing and finds the timer when it runs, so it does not depend on
    // this portal still existing when the advert ends. It calls Activate rather than TryActivate,
    // which skips the energy check and the charge.
    AdsManager::ShowReward([] {
        if (auto* timer = TeleportTimer::Instance()) timer->Activate();
    });
}

bool Teleport::PanelShown() const {
    const platform::SceneObject* panel = _button.Get();
    return panel && panel->ActiveSelf();
}

void Teleport::OnUpdate() {
    // With no ship the distance stays infinite, which hides the panel, starts no build and drops a
    // held one.
    float distance = std::numeric_limits<float>::infinity();
    if (auto* ship = PlayerController::Instance()) {
        const platform::Vec3 a = GetTransform().Position();
        const platform::Vec3 b = ship->GetTransform().Position();
        // Height is left out, so only the distance on the ground plane counts.
        distance = std::hypot(a.x - b.x, a.z - b.z);
    }
    if (auto* panel = _button.Get()) {
        const bool near = distance <= _radius * ShipRadius::Multiplier();
        if (panel->ActiveSelf() != near) panel->SetActive(near);
    }
    HoldLevel(distance);
    RefreshTimer();
}

// Starting and dropping use different distances so that a ship hovering at the edge does not
// restart the build again and again. With the default radius and a multiplier of 1, a build starts
// at 30 or nearer and is dropped beyond 45; at 40 whatever is there stays as it is.
void Teleport::HoldLevel(float distance) {
    auto* scenes = GetEngine().GetModule<platform::SceneManager>();
    if (!scenes || !_levelConfig) return;
    const auto& store = platform::StoreOf(GetEngine());
    if (!_levelConfig->LevelAvailable(store)) return;
    const float reach = _buildRadius * ShipRadius::Multiplier();
    // A build that failed (its error is logged) is not tried again while the ship stays near;
    // entering then loads the scene plainly, which reports the error.
    if (_level && _level->IsDone()) {
        // The finished load is kept as a marker that blocks a new attempt until the ship is far
        // enough away. Nothing is left to cancel, so letting go of it is enough.
        if (distance > reach * 1.5f) _level.reset();
        return;
    }
    if (!_level && distance <= reach) {
        _level = scenes->LoadSceneAsync(_levelConfig->GetSceneName(store), false);
    } else if (_level && distance > reach * 1.5f) {
        // Cancelling needs the load object, so it comes before the reset.
        scenes->CancelLoad(*_level);
        _level.reset();
    }
}

void Teleport::RefreshEnergy() {
    const TeleportTimer* timer = TeleportTimer::Instance();
    if (!timer) return;
    const int current = timer->CurrentEnergy();
    if (auto* t = _energyText.Get()) t->SetText(fmt::format("{}/{}", current, timer->MaxEnergy()));
    // The buttons compare energy with the cost of entry, but the badge compares it with the
    // maximum. With 3 of 5 units and a cost of 3, the enter button shows while the badge still
    // sits at its shifted position.
    const bool enough = current >= timer->RequiredEnergy();
    if (auto* o = _buttonDefault.Get()) o->SetActive(enough);
    if (auto* o = _buttonReward.Get()) o->SetActive(!enough);
    if (auto* o = _energyIndicator.Get()) {
        platform::Transform* badge = &o->GetTransform();
        platform::Vec3 p = badge->LocalPosition();
        p.x = current < timer->MaxEnergy() ? _energyIndicatorAdsPositionX : 0;
        badge->SetLocalPosition(p);
    }
}

// Called every frame because EnergyChanged is raised for whole units only, not as the countdown
// runs. At full energy the timer stands still, so the text is hidden.
void Teleport::RefreshTimer() {
    platform::Text* text = _timerText.Get();
    const TeleportTimer* timer = TeleportTimer::Instance();
    if (!text || !timer) return;
    const bool full = timer->CurrentEnergy() >= timer->MaxEnergy();
    text->Object().SetActive(!full);
    if (!full) text->SetText(TimerText(timer->CurrentTime()));
}

} // namespace game
