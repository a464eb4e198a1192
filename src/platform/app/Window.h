// Window: the desktop window with an OpenGL ES 3.0 context (through EGL), resizable, high-DPI
// aware, 540 x 960 portrait by default, titled "Lodestar". It keeps the engine's Screen current
// (framebuffer size in pixels, dpi), forwards raw input to a WindowListener, toggles full screen
// on F11, and turns focus loss or minimising into Engine::RaisePause(true), regaining into
// RaisePause(false) and a close request into Engine::RaiseQuit. The app polls it once per frame
// (WindowModule does that in the engine's poll phase) and stops when ShouldClose().
// In a browser page the same class is the page's canvas (BrowserWindow.cpp instead of
// Window.cpp), which also sends touches.
#pragma once

#include "platform/math/Types.h"
#include "platform/render/RenderSurface.h"

#include <memory>
#include <string>

struct GLFWwindow;

namespace platform {

class Engine;

enum class TouchPhase { Down, Move, Up };

/// Raw window events. Positions are framebuffer pixels with the origin at the bottom left.
/// Key, button, action and modifier codes are GLFW's (GLFW_KEY_*, GLFW_PRESS, ...).
class WindowListener {
public:
    virtual ~WindowListener() = default;
    /// A finger on a touch screen; `id` is 1 or more (0 is the mouse) and stays the finger's
    /// own from Down to Up. Only windows with a touch screen (the browser's) send these.
    virtual void OnTouch(int /*id*/, TouchPhase /*phase*/, Vec2 /*position*/) {}
    virtual void OnKey(int /*key*/, int /*scancode*/, int /*action*/, int /*mods*/) {}
    virtual void OnChar(uint32_t /*codepoint*/) {}
    virtual void OnMouseButton(int /*button*/, int /*action*/, int /*mods*/, Vec2 /*position*/) {}
    virtual void OnCursorMove(Vec2 /*position*/) {}
    virtual void OnScroll(Vec2 /*offset*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnIconified(bool /*iconified*/) {}
    virtual void OnCloseRequested() {}
    /// Framebuffer size in pixels.
    virtual void OnResized(int /*width*/, int /*height*/) {}
};

struct WindowDesc {
    int width = 540; ///< window size in screen units
    int height = 960;
    std::string title = "Lodestar";
    bool vsync = true;
    bool resizable = true;
    bool visible = true;
    bool fullscreen = false;
};

class Window : public RenderSurface {
public:
    /// Opens the window and makes its GL context current. On failure (no display, no GL ES 3)
    /// returns null and puts the reason in `error`; never aborts.
    static std::unique_ptr<Window> Create(Engine& engine, const WindowDesc& desc = {},
                                          std::string* error = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles pending events (listener calls, pause/quit, screen size).
    void PollEvents();
    bool ShouldClose() const;
    void SetShouldClose(bool close);
    void SwapBuffers() override;
    void MakeCurrent();
    void SetVSync(bool on);
    bool VSync() const { return _vsync; }
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return _fullscreen; }
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    /// Window size in screen units (what the desktop calls its size).
    void SetSize(int width, int height);
    int FramebufferWidth() const override { return _fbWidth; }
    int FramebufferHeight() const override { return _fbHeight; }
    void SetListener(WindowListener* listener) { _listener = listener; }
    GLFWwindow* Handle() const { return _window; }

private:
    Window(Engine& engine, GLFWwindow* window, const WindowDesc& desc);
    void UpdateScreen();
    void SetPaused(bool focused, bool iconified);
    Vec2 ToFramebuffer(double x, double y) const;
    static Window& From(GLFWwindow* w);

    Engine& _engine;
    GLFWwindow* _window;
    WindowListener* _listener = nullptr;
    int _fbWidth = 0, _fbHeight = 0;
    int _windowedX = 0, _windowedY = 0, _windowedW = 540, _windowedH = 960;
    bool _vsync = true;
    bool _fullscreen = false;
    bool _focused = true;
    bool _iconified = false;
    bool _paused = false;
};

} // namespace platform
