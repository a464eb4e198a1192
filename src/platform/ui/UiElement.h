// UiElement: what one visible UI graphic looks like on screen in a frame, as the UI system's
// layout listing reports it (the layout dump and layout tests read it).
#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

#include <string>

namespace platform {

class Graphic;

struct UiElement {
    const Graphic* graphic = nullptr;
    std::string path;     ///< object names from the scene root, joined by '/'
    std::string kind;     ///< "Image", "Text", "Joystick", ...
    std::string text;     ///< a text label's string
    UiRect rect;          ///< pixel bounds of what it draws, clipped
    UiRect hitRect;       ///< pixel bounds of the area that takes taps (its rectangle, clipped)
    int drawOrder = 0;    ///< 0 first; a higher one draws over a lower one
    std::string canvas;   ///< the root canvas's object name
    CanvasLayer layer = CanvasLayer::Hud;
    int sortingOrder = 0; ///< the root canvas's order within its layer
    bool takesTaps = false; ///< a press inside hitRect stops here
    bool control = false;   ///< takes taps for an interactable button or scroll area
};

} // namespace platform
