// App: one run of the game. Start() resolves the data folder (log file, save store, analytics
// log), opens the window unless headless, builds the engine with its modules in frame order
// (the table above App::AddModules: the scene swap comes before the store's commit), loads the
// content and the first scene. Run() then steps frames: headless at a fixed 1/60 s
// for --seconds of game-loop time, in the window at the real frame time until it closes (or
// --seconds have passed). --screenshot writes a PNG after --frames frames and ends the run.
// At the end the store is committed (quit hooks) and --report writes a JSON summary to which
// the game adds its own fields. A termination signal (SIGTERM, SIGINT) during Run ends it the
// same way, after the frame in progress.
//
// Only one game runs on a data folder at a time: Start refuses a second one (InstanceLock).
//
// The component types must be registered before Start (main does that). Exit codes: 0 done,
// 1 run-time failure (no window, screenshot not written, another game on the data folder),
// 2 bad content or start-up data, also when a scene loaded during the run fails to build.
#pragma once

#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace platform {

class DataFolder;
class InputModule;
class InstanceLock;
class Renderer;
class SceneManager;

class App : private WindowListener {
public:
    explicit App(CommandLine options);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Prepares the run; false when it cannot start (the reason is logged, see ExitCode()).
    bool Start();
    /// Steps frames until the run is over; returns the exit code. Call after a successful Start.
    int Run();
    /// Runs one frame of `realDelta` seconds now (benchmarks, tools); Run() does this in a loop.
    void Step(float realDelta = 1.0f / 60.0f) { StepFrame(realDelta); }
    /// Ends the run after the current frame with `exitCode` (the first request wins).
    void Stop(int exitCode);

    Engine& GetEngine() { return *_engine; }
    const CommandLine& Options() const { return _options; }
    int ExitCode() const { return _exitCode.value_or(0); }
    /// Why this run's progress is not being saved (shown on screen); empty while it is.
    const std::string& SavingProblem() const { return _savingProblem; }
    /// What the screen says about the save as it was opened (a damaged save moved aside, where
    /// its copy is); shown for the first seconds of the run, empty otherwise.
    const std::string& StoreNotice() const { return _storeNotice; }
    bool IsHeadless() const { return _window == nullptr; }
    uint64_t FramesRun() const { return _frames; }

    /// Called before every frame (the autopilot feeds its input here).
    void SetFrameHook(std::function<void(Engine&)> hook) { _frameHook = std::move(hook); }
    /// Adds the game's fields to the report before it is written.
    void SetReportHook(std::function<void(Engine&, nlohmann::json&)> hook) {
        _reportHook = std::move(hook);
    }

private:
    bool OpenWindow();
    /// Registers every module, in the order their hooks run (see the table in App.cpp).
    void AddModules(const DataFolder& folder);
    bool LoadContent();
    void StepFrame(float realDelta);
    /// --frame-trace: the line of the frame just run.
    void TraceFrame(double frameMs, double frameCpuMs);
    /// --press: presses the buttons due before the coming frame.
    void PressScheduledButtons();
    /// --move: puts the objects due before the coming frame at their targets.
    void MoveScheduledObjects();
    /// The object at a scene path from a root object ("Hud/SafeArea/SettingsButton").
    SceneObject* FindByPath(const std::string& path) const;
    /// The device module's quit request, vertical sync and frame-rate target, after a frame.
    void ApplyDevice(std::chrono::steady_clock::time_point frameStart);
    void ShowSavingProblem();
    bool RunIsOver() const;
    void Finish();
    void WriteReport(double wallSeconds);

    // WindowListener: raw window input to the input module.
    void OnKey(int key, int scancode, int action, int mods) override;
    void OnMouseButton(int button, int action, int mods, Vec2 position) override;
    void OnCursorMove(Vec2 position) override;
    void OnScroll(Vec2 offset) override;
    void OnTouch(int id, TouchPhase phase, Vec2 position) override;

    CommandLine _options;
    std::unique_ptr<InstanceLock> _lock; ///< held for the whole run, released last
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Window> _window;
    std::unique_ptr<AssetDatabase> _assets;
    InputModule* _input = nullptr;
    Renderer* _renderer = nullptr;
    SceneManager* _scenes = nullptr;
    std::function<void(Engine&)> _frameHook;
    std::function<void(Engine&, nlohmann::json&)> _reportHook;
    std::optional<int> _exitCode;
    uint64_t _frames = 0;
    std::optional<uint64_t> _maxFrames; ///< none: no frame limit
    uint64_t _screenshotFrame = 0;      ///< frame after which the shot is requested; 0: none
    bool _screenshotRequested = false;
    bool _finished = false;
    bool _dataFolderValid = false;
    std::string _savingProblem; ///< as last shown; empty while progress is saved
    std::string _storeNotice;   ///< as last shown
    std::chrono::steady_clock::time_point _startedAt;
    std::ofstream _frameTrace; ///< --frame-trace; closed when not asked for
    /// Wall milliseconds of the start-up stages and of the frames, for the report's "timing".
    struct Timing {
        double windowMs = 0;            ///< window and GL context
        double modulesMs = 0;           ///< engine modules, the renderer's shader programs included
        double contentMs = 0;           ///< assets and the first scene
        double firstFrameMs = 0;        ///< the first frame (the first draw in a window)
        double startToFirstFrameMs = 0; ///< from Start to the end of the first frame
        /// The end of the first frame on the machine's monotonic clock: a launcher that read the
        /// same clock before starting the process gets the whole start-up, loading included.
        double firstFrameAtMs = 0;
        double loopSeconds = 0;    ///< every frame, the first included
        double longestFrameMs = 0; ///< the longest frame after the first
        // The same in CPU time of the frame loop's thread: on a shared machine wall time also
        // counts the time other processes had the core.
        double loopCpuSeconds = 0;
        double firstFrameCpuMs = 0;
        double longestFrameCpuMs = 0;
        /// Headless, the CPU clock read at the end of a frame is the next frame's start (the
        /// loop does nothing between them); negative until the first frame ends.
        double cpuMark = -1;
    } _timing;
};

} // namespace platform
