// MiniMapSettings: placed in a world; gives the mini-map that world's number, bounds and
// picture. The picture is the sprite named in `_sprite`, or, when that is empty, a picture
// drawn once from the world's own layout below `_layout`: crystal fields as discs, solid
// colliders (rock belts, barriers) as walls, gates, sell stations, shops and purchase areas as
// marks, all placed within the bounds.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// A world's layout reduced to what the map picture shows, in world x/z.
struct MiniMapLayout {
    struct Disc {
        platform::Vec2 centre;
        float radius;
        platform::Color color;
    };
    struct Box {
        platform::Vec2 min, max;
        platform::Color color;
    };
    std::vector<Box> walls;  ///< drawn first
    std::vector<Disc> discs; ///< drawn over the walls, in order
};

class MiniMapSettings : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<MiniMapSettings>& b) {
        b.Field("_galaxy", &MiniMapSettings::_galaxy)
            .Field("_min", &MiniMapSettings::_min)
            .Field("_max", &MiniMapSettings::_max)
            .Field("_sprite", &MiniMapSettings::_sprite)
            .Field("_layout", &MiniMapSettings::_layout)
            .Field("_pictureSize", &MiniMapSettings::_pictureSize)
            .Field("_colorBackground", &MiniMapSettings::_colorBackground)
            .Field("_colorField", &MiniMapSettings::_colorField)
            .Field("_colorWall", &MiniMapSettings::_colorWall)
            .Field("_colorGate", &MiniMapSettings::_colorGate)
            .Field("_colorStation", &MiniMapSettings::_colorStation)
            .Field("_colorArea", &MiniMapSettings::_colorArea);
    }

    int Galaxy() const { return _galaxy; }
    platform::Vec2 Min() const { return _min; }
    platform::Vec2 Max() const { return _max; }
    /// The picture's sprite name; a drawn picture is drawn on the first call.
    std::string Sprite();

    /// What the picture of the layout below `root` shows (inactive parts included: a pocket
    /// that opens later is part of the world).
    MiniMapLayout CollectLayout(const platform::SceneObject& root) const;
    /// Draws `layout` between `min` and `max` into w × h RGBA texels, rows from the bottom up.
    static std::vector<uint8_t> Draw(const MiniMapLayout& layout, platform::Vec2 min,
                                     platform::Vec2 max, int w, int h, platform::Color background);

private:
    int32_t _galaxy = 1;       // world number, 1-based
    platform::Vec2 _min{0, 0}; // world x/z of the lower left corner
    platform::Vec2 _max{0, 0}; // world x/z of the upper right corner
    std::string _sprite;       // a named sprite instead of the drawn picture
    platform::ObjectRef<platform::SceneObject> _layout; // root of the world; own object if unset
    int32_t _pictureSize = 256; // texels along the longer side of the drawn picture
    platform::Color _colorBackground{0.05f, 0.08f, 0.16f, 0.75f};
    platform::Color _colorField{0.25f, 0.55f, 0.85f, 0.9f};
    platform::Color _colorWall{0.45f, 0.42f, 0.5f, 1};
    platform::Color _colorGate{1, 0.8f, 0.3f, 1};
    platform::Color _colorStation{0.4f, 0.95f, 0.55f, 1};
    platform::Color _colorArea{0.95f, 0.75f, 0.2f, 0.8f};
    std::string _drawnName; // the drawn picture's sprite, once drawn
};

} // namespace game
