// Screen: the size of the drawable area in pixels, its density and the safe area (the part not
// covered by notches or rounded corners). The window keeps it current; headless runs keep the
// size they were given (default 540 x 960, portrait).
#pragma once

namespace platform {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0; ///< pixels, origin bottom left
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    float Dpi() const { return _dpi; }
    /// Safe area in pixels; the whole screen unless set.
    ScreenRect SafeArea() const {
        return _hasSafeArea ? _safeArea
                            : ScreenRect{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    }
    bool IsPortrait() const { return _height >= _width; }

    void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    void SetDpi(float dpi) { _dpi = dpi; }
    void SetSafeArea(const ScreenRect& r) {
        _safeArea = r;
        _hasSafeArea = true;
    }
    void ClearSafeArea() { _hasSafeArea = false; }

private:
    int _width = 540;
    int _height = 960;
    float _dpi = 160;
    ScreenRect _safeArea;
    bool _hasSafeArea = false;
};

} // namespace platform
