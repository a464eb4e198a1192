// Canvas: a screen-space overlay on which UI elements are drawn by `_sortingOrder` and, within
// one order, in canvas creation order (a later canvas draws on top, and takes pointer hits
// first). Pop-ups that must cover canvases made later at run time (labels of objects placed
// during play) take a higher order. Its enabled flag stops drawing and pointer hits while its
// objects stay active. Canvas units scale to pixels so the screen's shorter side is
// `_referenceShortSide` units (1080 for the 1080 x 1920 portrait / 1920 x 1080 landscape
// reference): on a 540 x 960 screen the scale factor is 0.5. `_minScaleFactor` keeps the
// factor from falling below a floor on narrow screens, so text stays readable there: the
// canvas then holds fewer units across, and layouts anchored to its edges close up.
//
// Every canvas belongs to a screen layer, and the layers stack whatever the creation order:
// labels that follow world objects under the HUD, the HUD under the shops' panels, panels under
// pop-ups, and overlays (advert card, lessons) over everything. Sorting order and creation order
// only rank canvases within one layer. Drawing and pointer hits follow the same stack.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

#include <array>
#include <utility>

namespace platform {

enum class CanvasLayer { World, Hud, Panel, Popup, Overlay };

inline auto EnumNames(CanvasLayer) {
    return std::array<std::pair<const char*, CanvasLayer>, 5>{{{"World", CanvasLayer::World},
                                                               {"Hud", CanvasLayer::Hud},
                                                               {"Panel", CanvasLayer::Panel},
                                                               {"Popup", CanvasLayer::Popup},
                                                               {"Overlay", CanvasLayer::Overlay}}};
}

/// The layer's name as content writes it.
const char* LayerName(CanvasLayer layer);

class Canvas : public Component {
public:
    static void Bind(FieldBuilder<Canvas>& b) {
        b.Field("_referenceShortSide", &Canvas::_referenceShortSide)
            .Field("_sortingOrder", &Canvas::_sortingOrder)
            .Field("_minScaleFactor", &Canvas::_minScaleFactor)
            .Field("_layer", &Canvas::_layer);
    }

    /// The screen layer; Hud unless content or a world follower says otherwise.
    CanvasLayer Layer() const { return _layer; }
    void SetLayer(CanvasLayer layer);

    /// Canvases of a higher order draw over those of a lower one; default 0.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    /// Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    /// The canvas size in canvas units (screen size / scale factor).
    Vec2 Size() const;
    /// True for a canvas with no canvas above it (only root canvases draw on their own).
    bool IsRoot() const;
    /// The map from the canvas rectangle's local space (origin at its centre) to pixels.
    Affine2 RootMap() const;
    /// The canvas rectangle in its own local space (centred on the origin).
    UiRect RootRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _referenceShortSide = 1080; // canvas units along the screen's shorter side
    int _sortingOrder = 0;
    float _minScaleFactor = 0; // pixels per canvas unit at least; 0 = no floor
    CanvasLayer _layer = CanvasLayer::Hud;
};

} // namespace platform
