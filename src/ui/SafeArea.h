// SafeArea: fits a HUD rectangle to the part of the screen that notches and rounded corners leave
// free. The rectangle (anchored and pivoted at its parent's bottom left) gets the safe area's
// offset and size in canvas units, so a notch on the left of a landscape screen moves the HUD
// right as one on top moves it down. Applied when first run, then re-checked every 0.2 s and
// re-applied when the safe area or the canvas scale changed (a device rotation).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Screen.h"

namespace platform {
class Canvas;
}

namespace game {

class SafeArea : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<SafeArea>&) {}

    static constexpr float Interval = 0.2f; // seconds between checks

    /// Applies the current safe area now.
    void UpdateSafeArea();
    /// The safe area and scale factor applied last.
    const platform::ScreenRect& LastSafeArea() const { return _lastSafeArea; }
    float LastScaleFactor() const { return _canvasScaleFactor; }

    void OnCreate() override;
    void OnStart() override { UpdateSafeArea(); }
    void OnUpdate() override;

private:
    platform::ObjectRef<platform::Canvas> _canvas;
    platform::ScreenRect _lastSafeArea;
    float _canvasScaleFactor = 1;
    float _timer = 0; // seconds since the last check
};

} // namespace game
