// UISetTarget: keeps a HUD element over a point in the world (labels above objects). When
// created it finds its rectangle, the main camera and its canvas, and (unless told not to) moves
// the canvas under the shared root object "Canvases" so the label no longer moves with the object
// it was placed on. Each frame after all updates the element is put at the screen projection of
// the target's position plus a world offset, plus a screen offset. Without a target it switches
// itself off; while the target is switched off the element is culled (neither drawn nor hit).
// Labels kept clear (`_keepClear`) move off the HUD, the open panels, the ship and each other,
// and only a few show near the ship (see KeepClear).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace platform {
class Camera;
class Canvas;
class Transform;
} // namespace platform

namespace game {

class HudSafeRect;

class UISetTarget : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<UISetTarget>& b);

    /// Labels kept clear that show at once near the ship, within this share of the screen's
    /// shorter side from it; a label past the budget is culled for the frame.
    static constexpr int NearShipBudget = 3;
    static constexpr float NearShipShare = 0.3f;
    /// The square around the ship that other labels keep off, as a share of the shorter side.
    static constexpr float ShipClearShare = 0.12f;

    /// Name of the shared root object the followers' canvases are moved under.
    static constexpr const char* RootName = "Canvases";
    /// The shared root; null until a follower first needs it (or after a scene load removed it).
    static platform::Transform* SharedRoot();

    /// Follows another object; null leaves the element where it is.
    void SetTarget(platform::Transform* target);
    /// Places the element over the target; does nothing without a target, camera or rectangle.
    void UpdatePosition();
    void SetKeepClear(bool keepClear) { _keepClear = keepClear; }
    platform::Vec2 OffsetUI() const { return _offsetUI; }
    void SetOffsetUI(platform::Vec2 offset) { _offsetUI = offset; }

    void OnCreate() override;
    void OnLateUpdate() override { UpdatePosition(); }

private:
    /// Moves the label off what is reserved and reserves its spot.
    void KeepClear(platform::RectTransform& rect, const platform::RectTransform::Space& space,
                   const platform::Vec3& projected);

    static platform::ObjectRef<platform::SceneObject> _parent;
    static const bool _registered;

    platform::ObjectRef<platform::SceneObject> _target;
    platform::Vec3 _offset{0, 0, 0}; // world units, added to the target's position
    platform::Vec2 _offsetUI{0, 0};  // pixels, added after projection
    bool _setParentToNull = true;
    bool _keepClear = false;   // a label kept off the HUD and off other labels
    bool _offer = false;       // carries a button: never culled
    bool _movesMarker = false; // carries a HudSafeRect: its moves change what labels keep off
    platform::ObjectRef<HudSafeRect> _marker; // the one marker, when it is on this object
    platform::ObjectRef<platform::RectTransform> _rectTransform;
    platform::ObjectRef<platform::Camera> _camera;
    platform::ObjectRef<platform::Canvas> _canvas;
    std::vector<platform::UiRect> _reserved; // KeepClear's list, kept to spare an allocation
};

} // namespace game
