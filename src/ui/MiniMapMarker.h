// MiniMapMarker: put on any scene object that should appear on the mini-map. It registers with
// the map when enabled and again when first run (covering markers enabled before the map
// existed), and unregisters when disabled; it is never registered twice.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

#include <string>

namespace game {

class MiniMapMarker : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<MiniMapMarker>& b) {
        b.Field("_icon", &MiniMapMarker::_icon)
            .Field("_color", &MiniMapMarker::_color)
            .Field("_scale", &MiniMapMarker::_scale);
    }

    const std::string& Icon() const { return _icon; }
    platform::Color Color() const { return _color; }
    float Scale() const { return _scale; }
    bool IsRegistered() const { return _active; }

    void OnEnable() override { Register(); }
    void OnStart() override { Register(); }
    void OnDisable() override;

private:
    void Register();

    std::string _icon;                  // sprite name
    platform::Color _color{1, 1, 1, 1}; // icon tint
    float _scale = 1;                   // icon scale
    bool _active = false;               // registered with the map
};

} // namespace game
