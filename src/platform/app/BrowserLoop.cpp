#ifdef __EMSCRIPTEN__

#include "platform/app/BrowserLoop.h"

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/store/StoreModule.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <string>

namespace platform {

namespace {

// Longest frame handed to the game: a tab that was in the background comes back with a long
// gap, which the game must not see as one frame.
constexpr double MaxFrameMs = 250;

struct LoopState {
    App* app = nullptr;
    double lastFrameMs = 0;
    bool wasHidden = false; ///< the last animation frame found the page hidden
};

bool PageHidden() {
    EmscriptenVisibilityChangeEvent status;
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

// The loop of the page; the page's debug query has no other way to reach the app.
LoopState& Loop() {
    static LoopState state;
    static bool registered = [] {
        StaticState::Register([] { state = {}; });
        return true;
    }();
    (void)registered;
    return state;
}

void Frame(void* user) {
    LoopState& loop = *static_cast<LoopState*>(user);
    // A hidden page is paused (the window raised the pause and the store committed): browsers
    // that still send it animation frames must not play it on unseen.
    if (PageHidden()) {
        loop.wasHidden = true;
        return;
    }
    const double now = emscripten_get_now(); // ms since the page began loading
    const bool first = loop.app->FramesRun() == 0;
    // Back from hidden, the time away is not a frame of play.
    const double elapsed = first || loop.wasHidden ? 1000.0 / 60.0 : now - loop.lastFrameMs;
    loop.wasHidden = false;
    loop.lastFrameMs = now;
    loop.app->Step(static_cast<float>(std::min(elapsed, MaxFrameMs) / 1000.0));
    if (first) Log::Info("app", "first frame at {:.0f} ms after the page began loading", now);
}

/// The running app, for the page's queries; null before Run.
App* RunningApp() {
    return Loop().app;
}

} // namespace

void BrowserLoop::Run(App& app) {
    LoopState& loop = Loop();
    loop.app = &app;
    // Commit the store before the page goes, hidden first or not: a tab closed while in view
    // does not get a visibility change on every browser.
    emscripten_set_beforeunload_callback(&loop, [](int, const void*, void* user) -> const char* {
        if (App* a = static_cast<LoopState*>(user)->app)
            if (auto* store = a->GetEngine().GetModule<StoreModule>()) store->CommitIfDirty();
        return nullptr; // no "leave this page?" question
    });
    emscripten_set_main_loop_arg(Frame, &loop, 0, EM_TRUE);
    __builtin_unreachable();
}

} // namespace platform

/// World position of the first active object named `name` as "x y z"; "" when there is none.
/// The returned text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lodestar_object_position(const char* name) {
    static std::string text;
    text.clear();
    platform::App* app = platform::RunningApp();
    if (!app || !name) return text.c_str();
    if (platform::SceneObject* o = app->GetEngine().FindObject(name)) {
        const auto p = o->GetTransform().Position();
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%.3f %.3f %.3f", p.x, p.y, p.z);
        text = buffer;
    }
    return text.c_str();
}

/// Pixel bounds of the UI element at `path` (an object's name, then its children's names, by
/// slashes) as "x y width height screenWidth screenHeight", origin bottom left; "" when it is
/// not there or not shown. The returned text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lodestar_ui_rect(const char* path) {
    static std::string text;
    text.clear();
    platform::App* app = platform::RunningApp();
    if (!app || !path) return text.c_str();
    const std::string_view p(path);
    const size_t slash = p.find('/');
    platform::SceneObject* o = app->GetEngine().FindObject(p.substr(0, slash));
    if (o && slash != std::string_view::npos) o = o->FindChild(p.substr(slash + 1));
    auto* rect = o && o->ActiveInHierarchy() ? o->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return text.c_str();
    const platform::ScreenRect r = rect->GetScreenRect();
    const platform::Screen& screen = app->GetEngine().GetScreen();
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.1f %.1f %.1f %.1f %d %d", r.x, r.y, r.width, r.height,
                  screen.Width(), screen.Height());
    text = buffer;
    return text.c_str();
}

/// Frames the running game has played (0 before the first).
extern "C" EMSCRIPTEN_KEEPALIVE double lodestar_frames_run() {
    platform::App* app = platform::RunningApp();
    return app ? static_cast<double>(app->FramesRun()) : 0;
}

/// The running game's integer entry `key` of the save store (0 when absent).
extern "C" EMSCRIPTEN_KEEPALIVE int lodestar_store_int(const char* key) {
    if (!platform::RunningApp() || !key) return 0;
    if (auto* store = platform::RunningApp()->GetEngine().GetModule<platform::StoreModule>())
        return store->Store().GetInt(key, 0);
    return 0;
}

#endif // __EMSCRIPTEN__
