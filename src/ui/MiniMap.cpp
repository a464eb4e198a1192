/*
 * Projects world positions onto a flat map rectangle and keeps one icon object per registered
 * marker there. The current world's settings supply the bounds and the picture; they are gathered
 * at start and applied again at each world change. Markers add and remove their icons in between,
 * and the late update first drops entries whose marker is gone, then moves the remaining icons
 * using the same bounds.
 */
#include "ui/MiniMap.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/MiniMapMarker.h"
#include "ui/MiniMapSettings.h"
#include "world/WorldController.h"

#include <algorithm>

namespace game {

void MiniMap::Bind(platform::FieldBuilder<MiniMap>& b) {
    b.Field("_rectTransform", &MiniMap::_rectTransform)
        .Field("_image", &MiniMap::_image)
        .Field("_markerSize", &MiniMap::_markerSize);
}

platform::InstanceSlot<MiniMap> MiniMap::_instance;

platform::Vec2 MiniMap::MapPoint(platform::Vec3 p, platform::Vec2 worldMin, platform::Vec2 worldMax,
                                 platform::Vec2 size) {
    // Gives a fraction from -0.5 to 0.5, so positions are offsets from the map's centre. With
    // bounds -50 to 50 and a map 200 wide, 25 gives 0.75 - 0.5 = 0.25, or 50 units; 80 is clamped
    // to 1 and lands on the edge at 100.
    auto axis = [](float v, float lo, float hi) {
        // Equal bounds, as before any settings have been applied, would divide by zero; the icon
        // goes to the lower edge instead.
        if (lo == hi) return -0.5f;
        return std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f) - 0.5f;
    };
    return {axis(p.x, worldMin.x, worldMax.x) * size.x, axis(p.z, worldMin.y, worldMax.y) * size.y};
}

void MiniMap::OnCreate() {
    _instance.Set(this);
    if (!_rectTransform) _rectTransform = GetComponent<platform::RectTransform>();
    if (!_image) _image = GetComponent<platform::Image>();
    // A change arriving before OnStart finds no settings and alters nothing; OnStart catches up by
    // calling the handler itself.
    _worldChanged = WorldController::WorldChanged.Subscribe([this] { OnWorldChanged(); });
}

void MiniMap::OnStart() {
    // Looked up once the scene is built (the worlds come after the HUD), inactive ones included:
    // every world but the current one waits inactive, and its settings must still count.
    for (MiniMapSettings* s :
         GetEngine().FindObjectsOfType<MiniMapSettings>(/*includeInactive=*/true))
        _settings.emplace_back(s);
    OnWorldChanged();
    // A scene without a world picture (a portal level) would show a blank box: no map there.
    _pictureless = !_hasPicture;
    // This is decided once: a later world change may still set a picture, but nothing here shows
    // the map again.
    if (_pictureless) Object().SetActive(false);
}

void MiniMap::OnDestroy() {
    _worldChanged.Reset();
    _instance.ClearIf(this);
}

void MiniMap::OnWorldChanged() {
    WorldController* world = WorldController::Instance();
    if (!world) return;
    for (auto& ref : _settings) {
        MiniMapSettings* s = ref.Get();
        // Without a match the previous bounds and picture stay in place. Only the matching
        // settings are asked for their sprite, which may be drawn on that first request.
        if (!s || s->Galaxy() != world->Number()) continue;
        _worldMin = s->Min();
        _worldMax = s->Max();
        if (auto* image = _image.Get()) image->SetSprite(s->Sprite());
        _hasPicture = true;
    }
}

void MiniMap::AddMarker(MiniMapMarker& marker) {
    // A repeated call leaves the existing icon alone. Without a map rectangle the marker stays
    // unregistered, so a later call can still add it.
    if (HasMarker(marker) || !_rectTransform) return;
    auto& icon =
        GetEngine().CreateObject(marker.Object().Name() + "Icon", &_rectTransform->Object(), false);
    auto& rect = icon.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta(_markerSize);
    auto& image = icon.AddComponent<platform::Image>();
    image.SetSprite(marker.Icon());
    image.SetColor(marker.Color());
    image.SetRaycastTarget(false);
    icon.GetTransform().SetLocalScale(platform::Vec3{1, 1, 1} * marker.Scale());
    GetEngine().FinishBuild(icon);
    // Placed right away, so the icon need not wait for the next late update to reach its spot.
    UpdateMarkerPosition(rect, marker.Object().GetTransform().Position());
    _markerInstances.emplace_back(&marker, &rect);
}

void MiniMap::RemoveMarker(MiniMapMarker& marker) {
    auto it = std::find_if(_markerInstances.begin(), _markerInstances.end(),
                           [&](const auto& e) { return e.first.Get() == &marker; });
    if (it == _markerInstances.end()) return;
    // The icon may already be gone; the entry is erased either way.
    if (auto* icon = it->second.Get()) GetEngine().Destroy(icon->Object());
    _markerInstances.erase(it);
}

bool MiniMap::HasMarker(const MiniMapMarker& marker) const {
    return std::any_of(_markerInstances.begin(), _markerInstances.end(),
                       [&](const auto& e) { return e.first.Get() == &marker; });
}

platform::RectTransform* MiniMap::IconOf(const MiniMapMarker& marker) const {
    for (const auto& [m, icon] : _markerInstances)
        if (m.Get() == &marker) return icon.Get();
    return nullptr;
}

void MiniMap::UpdateMarkerPosition(platform::RectTransform& icon, platform::Vec3 position) const {
    UpdateMarkerPosition(icon, position, MapSize());
}

void MiniMap::UpdateMarkerPosition(platform::RectTransform& icon, platform::Vec3 position,
                                   platform::Vec2 mapSize) const {
    icon.SetAnchoredPosition(MapPoint(position, _worldMin, _worldMax, mapSize));
}

platform::Vec2 MiniMap::MapSize() const {
    // Without a rectangle the zero size puts every position at the centre.
    return _rectTransform ? _rectTransform->Size() : platform::Vec2{0, 0};
}

void MiniMap::OnLateUpdate() {
    // Markers destroyed without being disabled (their whole scene went) leave an empty entry.
    std::erase_if(_markerInstances, [this](const auto& e) {
        // Entries with a dead marker must go before the loop below, which uses the marker without
        // a null check. Their icons are separate objects under the map and are destroyed here.
        if (e.first) return false;
        if (auto* icon = e.second.Get()) GetEngine().Destroy(icon->Object());
        return true;
    });
    // Moving the icons leaves the map's own rectangle as it is: its size is found once.
    const platform::Vec2 size = MapSize();
    for (auto& [marker, icon] : _markerInstances)
        if (auto* r = icon.Get())
            UpdateMarkerPosition(*r, marker->Object().GetTransform().Position(), size);
}

} // namespace game
