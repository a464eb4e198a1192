#include "ui/UISetTarget.h"

#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "ui/HudSafeRect.h"
#include "ui/LabelPlacement.h"

#include <algorithm>

namespace game {

void UISetTarget::Bind(platform::FieldBuilder<UISetTarget>& b) {
    b.Field("_target", &UISetTarget::_target)
        .Field("_offset", &UISetTarget::_offset)
        .Field("_offsetUI", &UISetTarget::_offsetUI)
        .Field("_setParentToNull", &UISetTarget::_setParentToNull)
        .Field("_keepClear", &UISetTarget::_keepClear);
}

platform::ObjectRef<platform::SceneObject> UISetTarget::_parent;

// The initialiser exists for its side effect: it registers a callback that empties _parent. After
// that callback has run, the next label that needs the shared root creates a new one.
const bool UISetTarget::_registered = [] {
    platform::StaticState::Register([] { _parent.Reset(); });
    return true;
}();

platform::Transform* UISetTarget::SharedRoot() {
    platform::SceneObject* root = _parent.Get();
    return root ? &root->GetTransform() : nullptr;
}

// Stores the reference and nothing else: the element does not move until UpdatePosition runs, and
// a component disabled in OnCreate stays disabled.
void UISetTarget::SetTarget(platform::Transform* target) {
    _target = target ? &target->Object() : nullptr;
}

void UISetTarget::OnCreate() {
    _rectTransform = GetComponent<platform::RectTransform>();
    _offer = GetComponentInChildren<platform::Button>(true) != nullptr;
    std::vector<HudSafeRect*> markers;
    Object().GetComponentsInChildren(markers, true);
    _movesMarker = !markers.empty();
    // A lone marker on the label itself is found again alone when the label moves.
    if (markers.size() == 1 && &markers.front()->Object() == &Object()) _marker = markers.front();
    _camera = platform::Camera::Main(GetEngine());
    _canvas =
        _rectTransform ? _rectTransform->RootCanvas() : GetComponentInParent<platform::Canvas>();

    if (_setParentToNull && _canvas) {
        if (!_parent) _parent = &GetEngine().CreateObject(RootName);
        platform::SceneObject& canvasObject = _canvas->Object();
        if (canvasObject.Parent() != _parent.Get()) canvasObject.SetParent(_parent.Get(), true);
    }

    if (_target)
        UpdatePosition();
    else
        SetEnabled(false);
}

void UISetTarget::UpdatePosition() {
    platform::SceneObject* target = _target.Get();
    platform::RectTransform* rect = _rectTransform.Get();
    if (!target || !rect) return;
    platform::Camera* camera = _camera.Get();
    if (!camera) {
        _camera = platform::Camera::Main(GetEngine());
        camera = _camera.Get();
    }
    if (!camera) return;
    // The label of a switched-off object (a ship gone into a warp, a destroyed enemy) does not
    // float on where the object was.
    rect->SetCulled(!target->ActiveInHierarchy());
    if (rect->Culled()) return;
    const platform::Vec3 p =
        camera->WorldToScreenPoint(target->GetTransform().Position() + _offset);
    // Placing the label does not move its parents: one walk up the chain serves every step.
    const platform::RectTransform::Space space = rect->LayoutSpace();
    rect->SetScreenPosition({p.x + _offsetUI.x, p.y + _offsetUI.y}, space);
    if (_movesMarker) HudSafeRect::MarkerMoved(_marker.Get());
    if (_keepClear) KeepClear(*rect, space, p);
}

void UISetTarget::KeepClear(platform::RectTransform& rect,
                            const platform::RectTransform::Space& space,
                            const platform::Vec3& projected) {
    // A label behind the camera, or wholly off screen, stays where it is: pulling it in would pin
    // it to the screen edge for an object the player cannot see. One that shows in part (a
    // gate's sign when the gate's middle is just past the edge) is pulled fully on screen.
    rect.SetCulled(false);
    if (projected.z <= 0) return;
    const platform::Screen& screen = GetEngine().GetScreen();
    const platform::ScreenRect own = rect.GetScreenRect(space);
    const platform::UiRect label{own.x, own.y, own.width, own.height};
    const platform::UiRect view{0, 0, static_cast<float>(screen.Width()),
                                static_cast<float>(screen.Height())};
    if (!LabelPlacement::Overlap(label, view)) return;

    // Around the ship only a few labels show, and none covers the ship itself: labels claim
    // spots in the order they are placed (the ship's own first, as the ship is made before the
    // world), and one that would be the next past the budget near the ship is culled, as is one
    // that finds no spot clear of the HUD, the panels and the labels placed before it. Labels
    // that carry a button (a pick-up's offer) are never culled.
    const float shortSide = static_cast<float>(std::min(screen.Width(), screen.Height()));
    std::vector<platform::UiRect>& reserved = _reserved;
    HudSafeRect::Reserved(GetEngine(), reserved);
    const std::vector<platform::UiRect>& panels = HudSafeRect::Panels(GetEngine());
    reserved.insert(reserved.end(), panels.begin(), panels.end());
    platform::Vec2 ship{-1e6f, -1e6f};
    const PlayerController* player = PlayerController::Instance();
    platform::Camera* camera = _camera.Get();
    if (player && camera) {
        const platform::Vec3 s = camera->WorldToScreenPoint(player->GetTransform().Position());
        if (s.z > 0) {
            ship = {s.x, s.y};
            const float half = ShipClearShare * shortSide * 0.5f;
            reserved.push_back({ship.x - half, ship.y - half, 2 * half, 2 * half});
        }
    }
    const platform::ScreenRect safe = screen.SafeArea();
    const platform::UiRect spot =
        LabelPlacement::Place(label, reserved, {safe.x, safe.y, safe.width, safe.height});
    const bool clear = std::none_of(reserved.begin(), reserved.end(), [&](const auto& r) {
        return LabelPlacement::Overlap(spot, r);
    });
    const float radius = NearShipShare * shortSide;
    const bool near = glm::length(spot.Center() - ship) < radius;
    const bool overBudget =
        near && !_offer && HudSafeRect::ClaimsNear(GetEngine(), ship, radius) >= NearShipBudget;
    // An offer stays tappable even without a clear spot: losing the button is worse.
    if ((!clear && !_offer) || overBudget) {
        rect.SetCulled(true);
        return;
    }
    if (spot.x != label.x || spot.y != label.y)
        rect.SetScreenPosition(rect.ScreenPosition(space) + (spot.Min() - label.Min()), space);
    if (_movesMarker) HudSafeRect::MarkerMoved(_marker.Get());
    HudSafeRect::Claim(GetEngine(), spot);
}

} // namespace game
