// SkyboxController: eases the sky tint, the sky rotation and the fog colour toward the look the
// ship's place asks for. The first transition strip (in the order found when created) that holds
// the ship governs; the governing strip stays in force after the ship has left it, so the sky
// keeps the look of the end it left by. Before any strip has been entered, and after the ship
// respawns, the default look is the target. It writes to the sky of the scene's render settings,
// which is the scene's own copy of the sky material; the asset is never changed. Each world
// carries one with its own default look and strips; only strips active when it is created count.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {
class RenderSettings;
}

namespace game {

class SkyboxConfig;
class SkyboxTransitionPoint;

class SkyboxController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<SkyboxController>& b);

    /// Forgets the governing strip: the sky eases back to the default look.
    void Reset() { _lastPoint.Reset(); }

    const platform::Color& CurrentColor() const { return _color; }
    float CurrentRotation() const { return _rotation; }
    const platform::Color& CurrentFogColor() const { return _fogColor; }
    SkyboxTransitionPoint* LastPoint() const { return _lastPoint.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { _respawned.Reset(); }

private:
    platform::RenderSettings* Settings() const;
    void Write();

    float _lerpColor = 10;    // per second
    float _lerpRotation = 10; // per second
    float _lerpFogColor = 10; // per second
    SkyboxConfig* _defaultConfig = nullptr;

    std::vector<platform::ObjectRef<SkyboxTransitionPoint>> _transitionPoints;
    platform::ObjectRef<platform::RenderSettings> _settings;
    platform::ObjectRef<SkyboxTransitionPoint> _lastPoint;
    platform::Color _color{1, 1, 1, 1};
    float _rotation = 0;
    platform::Color _fogColor{0, 0, 0, 1};
    platform::Color _defaultColor{1, 1, 1, 1}; // the default look, fixed when created
    float _defaultRotation = 0;
    platform::Color _defaultFogColor{0, 0, 0, 1};
    platform::Subscription _respawned;
};

} // namespace game
