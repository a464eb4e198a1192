/*
 * Gives a canvas its scale and screen mapping, and keeps its place in the UI system's list of
 * canvases. Sizes are recomputed from the engine's screen on each call, so a resize needs no
 * notification. Size, RootMap and RootRect share ScaleFactor, which keeps the rectangle and its
 * pixel map in agreement.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace platform {

float Canvas::ScaleFactor() const {
    const Screen& s = GetEngine().GetScreen();
    float shorter = static_cast<float>(std::min(s.Width(), s.Height()));
    // A 720 x 1280 screen with a reference of 1080 gives 0.667; a floor of 0.8 raises that,
    // leaving 900 units across. A reference of 0 or less means one pixel per unit.
    const float f = _referenceShortSide > 0 ? shorter / _referenceShortSide : 1.0f;
    return std::max(f, _minScaleFactor);
}

Vec2 Canvas::Size() const {
    const Screen& s = GetEngine().GetScreen();
    float f = ScaleFactor();
    return {static_cast<float>(s.Width()) / f, static_cast<float>(s.Height()) / f};
}

bool Canvas::IsRoot() const {
    for (SceneObject* p = Object().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Affine2 Canvas::RootMap() const {
    const Screen& s = GetEngine().GetScreen();
    Affine2 m = Affine2::Scale(ScaleFactor());
    m.t = {s.Width() * 0.5f, s.Height() * 0.5f};
    return m;
}

UiRect Canvas::RootRect() const {
    Vec2 size = Size();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

const char* LayerName(CanvasLayer layer) {
    for (const auto& [name, value] : EnumNames(CanvasLayer{}))
        if (value == layer) return name;
    // Reached only by a value outside the enum.
    return "Hud";
}

void Canvas::SetLayer(CanvasLayer layer) {
    _layer = layer;
    // A canvas that is not running just stores the value; OnEnable tracks it later.
    if (!IsRunning()) return;
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, true); // sorts the list again
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (!IsRunning()) return;
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, true); // sorts the list again
}

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, true);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, false);
}

} // namespace platform
