/*
 * Keeps a current look and moves it part of the way toward a target look on each update. OnCreate
 * collects the strips and settles the default look, OnUpdate takes the target from the governing
 * strip or that default, and Write copies the result into the render settings. The governing strip
 * is shared state: OnUpdate sets it, and the respawn subscription made in OnStart clears it
 * through Reset.
 */
#include "world/SkyboxController.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"
#include "player/PlayerController.h"
#include "world/SkyboxConfig.h"
#include "world/SkyboxTransitionPoint.h"

#include <algorithm>

namespace game {

void SkyboxController::Bind(platform::FieldBuilder<SkyboxController>& b) {
    b.Field("_lerpColor", &SkyboxController::_lerpColor)
        .Field("_lerpRotation", &SkyboxController::_lerpRotation)
        .Field("_lerpFogColor", &SkyboxController::_lerpFogColor)
        .Field("_defaultConfig", &SkyboxController::_defaultConfig);
}

// Searches again on each call while the cached reference is empty; the result is not cached here.
platform::RenderSettings* SkyboxController::Settings() const {
    if (auto* s = _settings.Get()) return s;
    return platform::RenderSettings::Find(GetEngine());
}

void SkyboxController::OnCreate() {
    for (SkyboxTransitionPoint* p : GetEngine().FindObjectsOfType<SkyboxTransitionPoint>())
        _transitionPoints.emplace_back(p);
    // The render settings next to the controller (the world's own sky) come first.
    if (auto* own = Object().GetComponent<platform::RenderSettings>())
        _settings = own;
    else
        _settings = platform::RenderSettings::Find(GetEngine());
    if (_defaultConfig) {
        _color = _defaultConfig->Color();
        _rotation = _defaultConfig->Rotation();
        _fogColor = _defaultConfig->FogColor();
    } else if (auto* s = Settings()) {
        // Without a default look the scene's authored sky is the default.
        _color = s->Skybox().tint;
        _rotation = s->Skybox().rotation;
        _fogColor = s->FogColor();
    }
    // The current look starts equal to the default, so there is no ease-in when the scene begins.
    _defaultColor = _color;
    _defaultRotation = _rotation;
    _defaultFogColor = _fogColor;
    Write();
}

void SkyboxController::OnStart() {
    if (auto* ship = PlayerController::Instance())
        _respawned = ship->Respawned.Subscribe([this] { Reset(); });
}

void SkyboxController::OnUpdate() {
    for (auto& ref : _transitionPoints)
        if (SkyboxTransitionPoint* p = ref.Get(); p && p->ContainsPlayer()) {
            _lastPoint = p;
            break;
        }

    platform::Color color = _defaultColor, fog = _defaultFogColor;
    float rotation = _defaultRotation;
    if (SkyboxTransitionPoint* p = _lastPoint.Get()) {
        // GetT also updates the strip's memory, so it is read once and the same t serves all three
        // values.
        const float t = p->GetT();
        color = p->GetColor(t);
        rotation = p->GetRotation(t);
        fog = p->GetFogColor(t);
    }

    const float dt = GetEngine().GetTime().DeltaTime();
    // Each frame closes a share of the remaining gap: a rate of 10 at dt 0.02 moves 0.2 of the
    // way. The clamp makes a long frame, such as dt 0.25 giving 2.5, land on the target instead of
    // passing it.
    _color = platform::math::Lerp(_color, color, std::clamp(_lerpColor * dt, 0.0f, 1.0f));
    _rotation =
        platform::math::Lerp(_rotation, rotation, std::clamp(_lerpRotation * dt, 0.0f, 1.0f));
    _fogColor = platform::math::Lerp(_fogColor, fog, std::clamp(_lerpFogColor * dt, 0.0f, 1.0f));
    Write();
}

void SkyboxController::Write() {
    platform::RenderSettings* s = Settings();
    if (!s) return;
    s->Skybox().SetColor("_Tint", _color);
    s->Skybox().SetFloat("_Rotation", _rotation);
    s->SetFogColor(_fogColor);
}

} // namespace game
