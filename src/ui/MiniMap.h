// MiniMap: the HUD's map of the current world (one instance). Its image shows the world's
// picture (from the MiniMapSettings of that world; every settings component of the scene,
// inactive worlds included, is found once when the map first runs) and one
// icon per registered MiniMapMarker, placed each frame after all updates by the marker's
// horizontal position within the world's bounds; objects outside the bounds stick to the edge.
// The map follows WorldController::WorldChanged from its creation until it is destroyed. A
// hidden map keeps its markers; a scene with no world picture hides the map for good; their icons
// are neither drawn nor moved while it is hidden.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <utility>
#include <vector>

namespace platform {
class Image;
class RectTransform;
} // namespace platform

namespace game {

class MiniMapMarker;
class MiniMapSettings;

class MiniMap : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<MiniMap>& b);

    static MiniMap* Instance() { return _instance.Get(); }

    /// Anchored position of an icon for world position `p` on a map of `size` canvas units
    /// between the bounds `worldMin` and `worldMax` (x is world x, y is world z).
    static platform::Vec2 MapPoint(platform::Vec3 p, platform::Vec2 worldMin,
                                   platform::Vec2 worldMax, platform::Vec2 size);

    void AddMarker(MiniMapMarker& marker);
    void RemoveMarker(MiniMapMarker& marker);
    bool HasMarker(const MiniMapMarker& marker) const;
    /// The icon of a registered marker; null otherwise.
    platform::RectTransform* IconOf(const MiniMapMarker& marker) const;
    size_t MarkerCount() const { return _markerInstances.size(); }
    /// Takes the bounds and picture of the current world's settings (the last match wins).
    void OnWorldChanged();
    void UpdateMarkerPosition(platform::RectTransform& icon, platform::Vec3 position) const;
    void UpdateMarkerPosition(platform::RectTransform& icon, platform::Vec3 position,
                              platform::Vec2 mapSize) const;
    /// The map's own rectangle size, canvas units (0 without one).
    platform::Vec2 MapSize() const;

    /// When first run the scene had no world picture (a portal level): the map hid itself.
    bool Pictureless() const { return _pictureless; }
    platform::Vec2 WorldMin() const { return _worldMin; }
    platform::Vec2 WorldMax() const { return _worldMax; }

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<MiniMap> _instance;

    platform::ObjectRef<platform::RectTransform> _rectTransform; // the map; icons are its children
    platform::ObjectRef<platform::Image> _image;                 // shows the world picture
    platform::Vec2 _markerSize{48, 48};                          // canvas units at scale 1
    std::vector<
        std::pair<platform::ObjectRef<MiniMapMarker>, platform::ObjectRef<platform::RectTransform>>>
        _markerInstances;
    platform::Vec2 _worldMin{0, 0}, _worldMax{0, 0};
    std::vector<platform::ObjectRef<MiniMapSettings>> _settings; // found when first run
    bool _hasPicture = false;                                    // a world's picture was set
    bool _pictureless = false;                                   // none was there when first run
    platform::Subscription _worldChanged;
};

} // namespace game
