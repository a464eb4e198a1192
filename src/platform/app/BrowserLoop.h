// BrowserLoop: runs an App in a browser page. The page owns the loop: each animation frame
// calls back into one App::Step at the real frame time, so nothing blocks and nothing needs
// threads. The first frame logs "first frame at N ms after the page began loading", the line
// the browser test and the start measurement wait for. While the loop runs, the page can ask
// where a named object is (lodestar_object_position), what the save store holds
// (lodestar_store_int) and how many frames were played (lodestar_frames_run), for the browser
// test. While the page is hidden no frame is played. Run never returns.
#pragma once

namespace platform {

class App;

class BrowserLoop {
public:
    /// Hands `app` (started) to the page's frame loop; never returns. `app` and everything
    /// the caller made before must stay alive: the call does not unwind the caller's frame.
    [[noreturn]] static void Run(App& app);
};

} // namespace platform
