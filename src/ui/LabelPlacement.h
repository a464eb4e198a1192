// LabelPlacement: where a screen-space label that follows a world object may be drawn. The HUD's
// bars and buttons reserve rectangles (HudSafeRect) and labels placed earlier in the frame
// reserve theirs; a label keeps its projected spot when that is free, else it moves to the
// nearest free spot straight above or below it, else to the nearest one beside it. A label that
// shows at least in part is also pulled fully inside the screen, so a sign near the edge is
// never cut off. All rectangles are in pixels, origin bottom left.
#pragma once

#include "platform/ui/UiGeometry.h"

#include <span>

namespace game {

class LabelPlacement {
public:
    /// The spot for `label` (same size) inside `bounds`, clear of every rectangle of
    /// `reserved`; `label` itself when it is free. When no free spot exists along either axis
    /// the label stays at its spot pulled inside `bounds`.
    static platform::UiRect Place(const platform::UiRect& label,
                                  std::span<const platform::UiRect> reserved,
                                  const platform::UiRect& bounds);

    /// True when the two rectangles share more than a touching edge.
    static bool Overlap(const platform::UiRect& a, const platform::UiRect& b);
};

} // namespace game
