// Window in a browser page: the page's canvas (#canvas) with a WebGL 2 context, which the
// toolchain's window library presents as OpenGL ES 3.0. The canvas fills the page through its
// style sheet; its drawing buffer follows the shown size times the device pixel ratio (at most
// MaxPixelRatio, so a phone's fill rate holds). Keys and the mouse come through the window
// library; touches through the page's own touch events, since the window library turns every
// finger into a button press at (0, 0). The browser's safe-area insets become the screen's safe
// area. A hidden page pauses the game (the store commits); shown again it resumes. Built only by
// the browser toolchain; the desktop has Window.cpp.
#ifdef __EMSCRIPTEN__

#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace platform {
namespace {

constexpr const char* CanvasTarget = "#canvas";
constexpr double MaxPixelRatio = 2.0;

// The window library listens to the canvas's touches itself and reports each as a press of
// the left button at its last mouse position; touches are handled here, so those go.
// clang-format off
void RemoveLibraryTouchListeners() {
    EM_ASM({
        if (typeof GLFW === 'undefined' || !Module['canvas']) return;
        var canvas = Module['canvas'];
        canvas.removeEventListener('touchmove', GLFW.onMousemove, true);
        canvas.removeEventListener('touchstart', GLFW.onMouseButtonDown, true);
        canvas.removeEventListener('touchcancel', GLFW.onMouseButtonUp, true);
        canvas.removeEventListener('touchend', GLFW.onMouseButtonUp, true);
    });
}

// The browser's safe-area insets (notches, rounded corners) in CSS pixels, read off the page's
// #safe-area element, whose padding is the env(safe-area-inset-*) values; zeros without it.
EM_JS(void, lodestar_safe_area_insets, (double* out), {
    var probe = document.getElementById('safe-area');
    var style = probe ? getComputedStyle(probe) : null;
    var names = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    for (var i = 0; i < 4; ++i) {
        var v = style ? parseFloat(style[names[i]]) : 0;
        HEAPF64[(out >> 3) + i] = isFinite(v) && v > 0 ? v : 0;
    }
});
// clang-format on

} // namespace

std::unique_ptr<Window> Window::Create(Engine& engine, const WindowDesc& desc, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        Log::Warn("window", "{}", why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!glfwInit()) return fail("cannot use the page's canvas");
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_ALPHA_BITS, 0); // an opaque canvas: nothing of the page shows through
    GLFWwindow* w =
        glfwCreateWindow(desc.width > 0 ? desc.width : 540, desc.height > 0 ? desc.height : 960,
                         desc.title.c_str(), nullptr, nullptr);
    if (!w) return fail("cannot create a WebGL 2 context (the browser offers none)");
    glfwMakeContextCurrent(w);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        glfwDestroyWindow(w);
        return fail("WebGL 2 context has no version string");
    }
    Log::Info("window", "GL: {} / {}", version,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::unique_ptr<Window>(new Window(engine, w, desc));
}

Window::Window(Engine& engine, GLFWwindow* window, const WindowDesc& desc)
    : _engine(engine), _window(window), _windowedW(desc.width), _windowedH(desc.height) {
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        if (auto* l = From(w)._listener) l->OnKey(key, scancode, action, mods);
    });
    glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int c) {
        if (auto* l = From(w)._listener) l->OnChar(c);
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
        Window& self = From(w);
        double x = 0, y = 0;
        glfwGetCursorPos(w, &x, &y);
        if (self._listener)
            self._listener->OnMouseButton(button, action, mods, self.ToFramebuffer(x, y));
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        Window& self = From(w);
        if (self._listener) self._listener->OnCursorMove(self.ToFramebuffer(x, y));
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double dx, double dy) {
        if (auto* l = From(w)._listener)
            l->OnScroll({static_cast<float>(dx), static_cast<float>(dy)});
    });

    RemoveLibraryTouchListeners();
    auto onTouch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
        Window& self = *static_cast<Window*>(user);
        if (!self._listener) return EM_TRUE;
        TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Down
                           : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Move
                                                                : TouchPhase::Up;
        double cssW = 1, cssH = 1;
        emscripten_get_element_css_size(CanvasTarget, &cssW, &cssH);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            // Page ids may be 0, which is the mouse's; fingers count from 1.
            Vec2 at{static_cast<float>(t.targetX * self._fbWidth / std::max(1.0, cssW)),
                    static_cast<float>(self._fbHeight -
                                       t.targetY * self._fbHeight / std::max(1.0, cssH))};
            self._listener->OnTouch(static_cast<int>(t.identifier) + 1, phase, at);
        }
        return EM_TRUE; // no scrolling or zooming of the page, no mouse events made up from it
    };
    emscripten_set_touchstart_callback(CanvasTarget, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(CanvasTarget, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(CanvasTarget, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(CanvasTarget, this, EM_TRUE, onTouch);

    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
            Window& self = *static_cast<Window*>(user);
            const bool hidden = e->hidden != 0;
            if (self._listener) self._listener->OnIconified(hidden);
            self.SetPaused(true, hidden); // the pause commits the store
            Log::Info("window", "{}",
                      hidden ? "page hidden: paused and saved" : "page shown: playing");
            return EM_FALSE;
        });
    UpdateScreen();
}

Window::~Window() {
    emscripten_set_touchstart_callback(CanvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(CanvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(CanvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(CanvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    glfwSetWindowUserPointer(_window, nullptr);
    glfwDestroyWindow(_window);
}

Window& Window::From(GLFWwindow* w) {
    return *static_cast<Window*>(glfwGetWindowUserPointer(w));
}

void Window::UpdateScreen() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(CanvasTarget, &cssW, &cssH);
    if (cssW <= 0 || cssH <= 0) return; // not laid out (hidden page): keep the last size
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, MaxPixelRatio);
    const int width = static_cast<int>(std::lround(cssW * ratio));
    const int height = static_cast<int>(std::lround(cssH * ratio));
    if (width != _fbWidth || height != _fbHeight) {
        emscripten_set_canvas_element_size(CanvasTarget, width, height);
        _fbWidth = width;
        _fbHeight = height;
        _engine.GetScreen().SetSize(width, height);
        if (_listener) _listener->OnResized(width, height);
    }
    _engine.GetScreen().SetDpi(static_cast<float>(96.0 * ratio));

    // The insets follow rotation and full screen; the HUD's safe area re-fits to them.
    double inset[4] = {0, 0, 0, 0}; // top, right, bottom, left
    lodestar_safe_area_insets(inset);
    const double sx = width / cssW, sy = height / cssH;
    const float left = static_cast<float>(std::min(inset[3] * sx, width * 0.5));
    const float right = static_cast<float>(std::min(inset[1] * sx, width * 0.5));
    const float top = static_cast<float>(std::min(inset[0] * sy, height * 0.5));
    const float bottom = static_cast<float>(std::min(inset[2] * sy, height * 0.5));
    _engine.GetScreen().SetSafeArea({left, bottom, static_cast<float>(width) - left - right,
                                     static_cast<float>(height) - top - bottom});
}

void Window::SetPaused(bool focused, bool iconified) {
    _focused = focused;
    _iconified = iconified;
    bool paused = !focused || iconified;
    if (paused == _paused) return;
    _paused = paused;
    _engine.RaisePause(paused);
}

Vec2 Window::ToFramebuffer(double x, double y) const {
    // The window library already gives the cursor in drawing-buffer pixels, origin top left.
    return {static_cast<float>(x), static_cast<float>(_fbHeight - y)};
}

void Window::PollEvents() {
    // Page events arrive between frames by themselves; only the shown size is checked, so a
    // turned phone or a resized tab re-sizes the drawing buffer.
    UpdateScreen();
}

bool Window::ShouldClose() const {
    return false;
} // a page ends when its tab does
void Window::SetShouldClose(bool) {}
void Window::SwapBuffers() {} // the browser presents the canvas after each animation frame
void Window::MakeCurrent() {
    glfwMakeContextCurrent(_window);
}
void Window::SetVSync(bool on) {
    _vsync = on;
} // the animation frame is the display's rate

void Window::SetFullscreen(bool on) {
    if (on == _fullscreen) return;
    if (on) {
        if (emscripten_request_fullscreen(CanvasTarget, EM_TRUE) < 0) return;
    } else {
        emscripten_exit_fullscreen();
    }
    _fullscreen = on;
}

void Window::SetSize(int width, int height) {
    // The page lays the canvas out; a size asked of the window does not apply.
    Log::Warn("window", "ignored window size {}x{}: the page sizes the canvas", width, height);
}

} // namespace platform

#endif // __EMSCRIPTEN__
