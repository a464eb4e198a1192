/*
 * Opens a GLFW window with an OpenGL ES context and turns GLFW's C callbacks into listener calls,
 * screen updates and pause or quit signals. Create sets up GLFW and the context, and the
 * constructor then stores the Window in the GLFW user pointer, from which the callbacks get it
 * back. PollEvents lets those callbacks run. UpdateScreen stores the framebuffer size that
 * ToFramebuffer later uses to convert cursor positions.
 */
#include "platform/app/Window.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <cstdlib>

namespace platform {
namespace {
// Reading the error also clears it in GLFW, so call this once, directly after the call that
// failed.
std::string GlfwError() {
    const char* text = nullptr;
    int code = glfwGetError(&text);
    return code == GLFW_NO_ERROR ? std::string("unknown error") : std::string(text ? text : "?");
}
} // namespace

std::unique_ptr<Window> Window::Create(Engine& engine, const WindowDesc& desc, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        Log::Warn("window", "{}", why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!glfwInit()) return fail("cannot open a window: " + GlfwError());
    // Hints persist in GLFW from one window to the next, so they are reset before this window's
    // own are set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, desc.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, desc.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Each dimension falls back by itself: a request for 0 x 800 opens 540 x 800.
    GLFWwindow* w = glfwCreateWindow(desc.width > 0 ? desc.width : 540,
                                     desc.height > 0 ? desc.height : 960, desc.title.c_str(),
                                     nullptr, nullptr);
    if (!w) return fail("cannot create an OpenGL ES 3.0 window: " + GlfwError());
    glfwMakeContextCurrent(w);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        // No Window owns the handle yet, so it has to be destroyed here.
        glfwDestroyWindow(w);
        return fail("OpenGL ES context has no version string");
    }
    Log::Info("window", "GL: {} / {}", version,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::unique_ptr<Window> window(new Window(engine, w, desc));
    if (desc.fullscreen) window->SetFullscreen(true);
    return window;
}

Window::Window(Engine& engine, GLFWwindow* window, const WindowDesc& desc)
    : _engine(engine), _window(window), _windowedW(desc.width), _windowedH(desc.height) {
    // From dereferences this pointer without a check, so it is set before the callbacks are
    // registered. The lambdas capture nothing because GLFW takes plain function pointers.
    glfwSetWindowUserPointer(window, this);
    SetVSync(desc.vsync);
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        Window& self = From(w);
        // Key repeats arrive as GLFW_REPEAT, so holding F11 toggles once. The listener still
        // receives the key.
        if (key == GLFW_KEY_F11 && action == GLFW_PRESS) self.ToggleFullscreen();
        if (self._listener) self._listener->OnKey(key, scancode, action, mods);
    });
    glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int c) {
        if (auto* l = From(w)._listener) l->OnChar(c);
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
        Window& self = From(w);
        double x = 0, y = 0;
        // GLFW's button callback carries no position, so the cursor is asked for it.
        glfwGetCursorPos(w, &x, &y);
        if (self._listener) self._listener->OnMouseButton(button, action, mods, self.ToFramebuffer(x, y));
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        Window& self = From(w);
        if (self._listener) self._listener->OnCursorMove(self.ToFramebuffer(x, y));
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double dx, double dy) {
        if (auto* l = From(w)._listener) l->OnScroll({static_cast<float>(dx), static_cast<float>(dy)});
    });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        Window& self = From(w);
        if (self._listener) self._listener->OnFocus(focused != 0);
        // Each of the two callbacks passes on the stored value of the other flag, so neither
        // overwrites it.
        self.SetPaused(focused != 0, self._iconified);
    });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
        Window& self = From(w);
        if (self._listener) self._listener->OnIconified(iconified != 0);
        self.SetPaused(self._focused, iconified != 0);
    });
    glfwSetWindowCloseCallback(window, [](GLFWwindow* w) {
        Window& self = From(w);
        if (self._listener) self._listener->OnCloseRequested();
        self._engine.RaiseQuit();
    });
    glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int, int) {
        Window& self = From(w);
        // The stored size must be refreshed first, because the listener is given _fbWidth and
        // _fbHeight.
        self.UpdateScreen();
        if (self._listener) self._listener->OnResized(self._fbWidth, self._fbHeight);
    });
    glfwSetWindowContentScaleCallback(window, [](GLFWwindow* w, float, float) { From(w).UpdateScreen(); });
    // Gives the engine a size and dpi at once, without waiting for a resize event.
    UpdateScreen();
}

Window::~Window() {
    glfwSetWindowUserPointer(_window, nullptr);
    glfwDestroyWindow(_window);
}

Window& Window::From(GLFWwindow* w) { return *static_cast<Window*>(glfwGetWindowUserPointer(w)); }

void Window::UpdateScreen() {
    glfwGetFramebufferSize(_window, &_fbWidth, &_fbHeight);
    float sx = 1, sy = 1;
    glfwGetWindowContentScale(_window, &sx, &sy);
    // Minimised windows report 0 x 0; keep the last real size for the game's layout.
    if (_fbWidth > 0 && _fbHeight > 0) _engine.GetScreen().SetSize(_fbWidth, _fbHeight);
    // 96 dpi stands for scale 1, so a content scale of 1.5 gives 144. The horizontal scale serves
    // for both axes.
    _engine.GetScreen().SetDpi(96.0f * sx);
}

// Combines both flags into one pause state and tells the engine when that state changes.
// Minimising a focused window can report both iconify and focus loss: the first raises the pause,
// the second finds paused == _paused and returns.
void Window::SetPaused(bool focused, bool iconified) {
    _focused = focused;
    _iconified = iconified;
    bool paused = !focused || iconified;
    if (paused == _paused) return;
    _paused = paused;
    _engine.RaisePause(paused);
}

// Scales window units to framebuffer pixels and flips y, since GLFW counts down from the top. With
// a 540 x 960 window on a 1080 x 1920 framebuffer, the cursor at (100, 200) becomes (200, 1920 -
// 400) = (200, 1520).
Vec2 Window::ToFramebuffer(double x, double y) const {
    int ww = 1, wh = 1;
    glfwGetWindowSize(_window, &ww, &wh);
    double kx = ww > 0 ? static_cast<double>(_fbWidth) / ww : 1;
    double ky = wh > 0 ? static_cast<double>(_fbHeight) / wh : 1;
    return {static_cast<float>(x * kx), static_cast<float>(_fbHeight - y * ky)};
}

void Window::PollEvents() { glfwPollEvents(); }
bool Window::ShouldClose() const { return glfwWindowShouldClose(_window) != 0; }
void Window::SetShouldClose(bool close) { glfwSetWindowShouldClose(_window, close ? GLFW_TRUE : GLFW_FALSE); }
void Window::SwapBuffers() { glfwSwapBuffers(_window); }
void Window::MakeCurrent() { glfwMakeContextCurrent(_window); }

void Window::SetVSync(bool on) {
    _vsync = on;
    // The swap interval applies to the current context, so this window's context is made current
    // and stays so afterwards.
    glfwMakeContextCurrent(_window);
    glfwSwapInterval(on ? 1 : 0);
}

void Window::SetFullscreen(bool on) {
    if (on == _fullscreen) return;
    if (on) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) {
            Log::Warn("window", "no monitor for full screen");
            return;
        }
        // The windowed position and size are saved before the switch, since leaving full screen
        // restores them.
        glfwGetWindowPos(_window, &_windowedX, &_windowedY);
        glfwGetWindowSize(_window, &_windowedW, &_windowedH);
        glfwSetWindowMonitor(_window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        glfwSetWindowMonitor(_window, nullptr, _windowedX, _windowedY, _windowedW, _windowedH, 0);
    }
    _fullscreen = on;
    SetVSync(_vsync);
    UpdateScreen();
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warn("window", "ignored window size {}x{}", width, height);
        return;
    }
    glfwSetWindowSize(_window, width, height);
    UpdateScreen();
}

} // namespace platform
