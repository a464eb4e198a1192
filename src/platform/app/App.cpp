#include "platform/app/App.h"

#include "platform/app/FocusPause.h"
#include "platform/app/GlfwKeys.h"
#include "platform/app/WindowModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/services/AnalyticsModule.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/FetchHttpClient.h"
#else
#include "platform/services/CurlHttpClient.h"
#endif
#include "platform/services/Device.h"
#include "platform/services/Haptics.h"
#include "platform/services/NdjsonAnalyticsSink.h"
#include "platform/services/PublisherServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/InstanceLock.h"
#include "platform/store/MemoryStore.h"
#ifdef __EMSCRIPTEN__
#include "platform/store/LocalStorageSnapshot.h"
#include "platform/store/SnapshotStore.h"
#else
#include "platform/store/SqliteStore.h"
#endif
#include "platform/store/StoreModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiLayoutDump.h"

#include <GLFW/glfw3.h>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <thread>
#include <time.h>

namespace platform {

namespace {

constexpr float HeadlessFrame = 1.0f / 60.0f;

// Set by a termination signal (SIGTERM, SIGINT); the frame loop sees it and ends the run as a
// normal quit does, with the quit hooks, reports and store commit. Only a flag can be set safely
// inside a signal handler.
volatile std::sig_atomic_t g_terminationRequested = 0;

extern "C" void OnTerminationSignal(int) {
    g_terminationRequested = 1;
}

void InstallTerminationHandlers() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
#endif
}
#ifndef __EMSCRIPTEN__ // the page's fetch client answers when the browser does
// Frames between a headless run's HTTP request and the frame its answer is handed over on.
constexpr int HeadlessAnswerFrames = 6;
#endif
constexpr double DefaultHeadlessSeconds = 10;
constexpr int DefaultScreenshotFrames = 60;
constexpr double StoreNoticeSeconds = 20; // real seconds a notice about the save stays up

double MillisecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

double ThreadCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double PeakMemoryMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

uint64_t SeedFor(const CommandLine& o) {
    if (o.seed) return *o.seed;
    if (o.headless) return 1;
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

App::App(CommandLine options) : _options(std::move(options)) {}

App::~App() {
    if (_engine && !_finished) Finish();
    // Modules (renderer) hold GL objects of the window's context: engine goes first.
    _engine.reset();
    _window.reset();
}

void App::Stop(int exitCode) {
    if (!_exitCode) _exitCode = exitCode;
}

bool App::Start() {
    _startedAt = std::chrono::steady_clock::now();
    if (!_options.frameTrace.empty()) {
        _frameTrace.open(_options.frameTrace, std::ios::trunc);
        if (!_frameTrace)
            Log::Error("app", "could not write the frame trace '{}'", _options.frameTrace);
        else
            _frameTrace << "frame\tgameSeconds\tms\tcpuMs\tobjects\tscene\n";
    }
    DataFolder folder(_options.profile);
    // Before anything in the folder is opened: a second game on it would overwrite the first
    // one's progress with its own.
    if (folder.IsValid()) {
        _lock = std::make_unique<InstanceLock>(folder.LockPath());
        if (_lock->GetState() == InstanceLock::State::HeldByOther) {
            const std::string holder =
                _lock->HolderPid() ? fmt::format(" (process {})", _lock->HolderPid()) : "";
            Log::Error("app",
                       "another game is already running on the data folder {}{}; close it "
                       "first, or start this one with another --profile",
                       folder.Path().string(), holder);
            Stop(1);
            return false;
        }
        if (_lock->GetState() == InstanceLock::State::Unavailable)
            Log::Warn("app",
                      "{}: cannot lock the data folder ({}); this run reads the save but "
                      "does not write it, as another game may be writing it",
                      _lock->Path(), _lock->Problem());
    }
    if (folder.IsValid()) Log::SetFile(folder.LogPath());
    if (!_options.content.empty()) ContentRoot::SetPath(_options.content);

    _engine = std::make_unique<Engine>(SeedFor(_options));
    auto stage = std::chrono::steady_clock::now();
    if (!_options.headless && !OpenWindow()) return false;
    _timing.windowMs = MillisecondsSince(stage);
    _engine->GetScreen().SetSize(_window ? _window->FramebufferWidth() : _options.windowWidth,
                                 _window ? _window->FramebufferHeight() : _options.windowHeight);

    if (_options.headless) {
        double seconds = _options.seconds.value_or(DefaultHeadlessSeconds);
        _maxFrames = static_cast<uint64_t>(std::llround(std::max(0.0, seconds) / HeadlessFrame));
    } else if (_options.seconds) {
        _maxFrames = static_cast<uint64_t>(std::llround(std::max(0.0, *_options.seconds) * 60));
    }
    if (!_options.screenshot.empty())
        _screenshotFrame =
            static_cast<uint64_t>(_options.frames > 0 ? _options.frames : DefaultScreenshotFrames);

    _assets = std::make_unique<AssetDatabase>(ContentRoot::Path());
    _dataFolderValid = folder.IsValid();
    stage = std::chrono::steady_clock::now();
    AddModules(folder);
    _timing.modulesMs = MillisecondsSince(stage);
    stage = std::chrono::steady_clock::now();
    if (!LoadContent()) return false;
    _timing.contentMs = MillisecondsSince(stage);
    Log::Info(
        "app", "started {} in {:.0f} ms (seed {})", _window ? "in a window" : "headless",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _startedAt)
            .count(),
        SeedFor(_options));
    return !_exitCode;
}

bool App::OpenWindow() {
    WindowDesc desc;
    desc.width = _options.windowWidth;
    desc.height = _options.windowHeight;
    desc.vsync = _options.vsync;
    std::string error;
    _window = Window::Create(*_engine, desc, &error);
    if (!_window) {
        Log::Error("app", "{} (run with --headless to play without a window)", error);
        Stop(1);
        return false;
    }
    _window->SetListener(this);
    return true;
}

// Every module of the engine is registered here and only here. Each frame phase calls the
// modules' hooks in this order (EngineModule.h names the phases):
//
//   module      | works in
//   ------------+----------------------------------------------------------------------------
//   window      | poll: window events, pause and quit hooks
//   input       | poll: keys, pointer, gamepad; pause: releases what is held
//   physics     | physics step
//   UI          | after update: animators; after late update: layout; render: draw list
//   audio       | poll: finished voices
//   focus pause | pause: holds game time and the sounding voices until the app resumes
//   haptics     | (called by components)
//   device      | end of frame: reaps link-opener processes (frame rate, vsync and quit are
//               | applied by the app after each frame)
//   publisher   | after update: the advert card's real-time timer
//   HTTP client | poll: continuations of finished requests, on the main thread
//   renderer    | render: the 3-D view and canvases; end of frame: present, screenshot
//   scenes      | end of frame: a requested scene swap, after the deferred destroys
//   analytics   | end of frame, pause, quit: flushes the sinks
//   store       | end of frame, pause, quit: commits
//
// Analytics and the store come after the scene manager so that what a scene swap writes (the
// old scene's last words, the new scene's start-up) is flushed and committed in the frame of
// the swap; the store is last so a commit holds everything the frame wrote.
void App::AddModules(const DataFolder& folder) {
    Engine& e = *_engine;
    if (_window) e.AddModule<WindowModule>(*_window);
    _input = &e.AddModule<InputModule>();
    if (_window) _input->SetGamepadPolling(true);
    e.AddModule<PhysicsWorld>();
    auto& ui = e.AddModule<UISystem>(e, _input);
    AudioSystem::Options audio;
    if (!_options.audioWav.empty()) {
        audio.output = AudioSystem::Output::WaveFile;
        audio.wavePath = _options.audioWav;
    } else if (_window) {
        audio.output = AudioSystem::Output::Device;
    }
    e.AddModule<AudioSystem>(audio);
    if (_window) e.AddModule<FocusPause>();
    e.AddModule<Haptics>(e);
#ifdef __EMSCRIPTEN__
    auto& device = e.AddModule<Device>(/*desktop=*/false); // a page ends with its tab
#else
    auto& device = e.AddModule<Device>(/*desktop=*/true);
#endif
    device.SetVSyncCount(_options.vsync ? 1 : 0);
    // Only a window has a desktop to hand links to; headless runs record them.
    if (_window)
        device.SetLinkOpener(
            [&device](const std::string& url) { return device.OpenWithSystem(url); });
    PublisherServices::Options publisher;
    publisher.adsEnabled = _options.ads;
    publisher.onlyTicketsOverride = _options.onlyTickets;
    publisher.completeAdvertsAtOnce = _window == nullptr;
    if (!_window) publisher.sampleSeed = SeedFor(_options);
    e.AddModule<PublisherServices>(e, publisher);
#ifdef __EMSCRIPTEN__
    e.AddModule<FetchHttpClient>();
#else
    // A run without a window reaches nothing beyond this machine unless a --time-source names
    // it, and takes each answer on a fixed frame after its request: the same seed and time
    // source give the same run however fast the server answered.
    CurlHttpClient::Options http;
    http.loopbackOnly = !_window && _options.timeSource.empty();
    http.deliverAfterPolls = _window ? 0 : HeadlessAnswerFrames;
    e.AddModule<CurlHttpClient>(http);
#endif
    _renderer = &e.AddModule<Renderer>(_window.get());
    // Headless nothing draws the overlay, so it is not handed over (a copy per frame).
    if (_window)
        ui.SetOverlaySink([r = _renderer](const DrawList2D& list) { r->DrawOverlay(list); });
    _scenes = &e.AddModule<SceneManager>(e, *_assets);
    auto& analytics = e.AddModule<AnalyticsModule>(e);
    if (folder.IsValid())
        analytics.AddSink(std::make_shared<NdjsonAnalyticsSink>(folder.AnalyticsPath()));
#ifdef __EMSCRIPTEN__
    // The page's files vanish with the tab; the store lives in the browser's own storage.
    e.AddModule<StoreModule>(std::make_unique<SnapshotStore>(
        std::make_unique<LocalStorageSnapshot>(DataFolder::BrowserStoreKey)));
#else
    // Without a usable data folder the game still runs, but nothing it saves survives the run.
    // A run that does not hold the folder's lock cannot know that it is the only writer.
    SqliteStore::Options store;
    store.readOnly = !_lock || _lock->GetState() != InstanceLock::State::Held;
    store.readOnlyReason = "the data folder cannot be locked";
    if (folder.IsValid())
        e.AddModule<StoreModule>(std::make_unique<SqliteStore>(folder.StorePath(), store));
    else
        e.AddModule<StoreModule>(std::make_unique<MemoryStore>());
#endif
}

bool App::LoadContent() {
    auto fail = [this](const ContentStatus& s) {
        Log::Error("content", "{}", s.Error().Message());
        Stop(2);
        return false;
    };
    if (auto s = _assets->LoadAll(); !s) return fail(s);
    SceneManager& scenes = *_scenes;
    if (auto s = scenes.LoadSceneList(); !s) return fail(s);
    std::string first = _options.fixture ? std::string("fixture") : _options.scene;
    if (first.empty()) first = scenes.NameAt(0); // build index 0 is the first scene
    if (first.empty()) {
        Log::Error("content", "{}: no scene has build index 0",
                   AssetDatabase::DisplayName("scenes.json"));
        Stop(2);
        return false;
    }
    if (scenes.IndexOf(first) < 0) {
        Log::Error("content", "{}: no scene named '{}'", AssetDatabase::DisplayName("scenes.json"),
                   first);
        Stop(2);
        return false;
    }
    if (auto s = scenes.LoadSceneNow(first); !s) return fail(s);
    return true;
}

int App::Run() {
    if (!_engine || _exitCode) return ExitCode();
    g_terminationRequested = 0;
    InstallTerminationHandlers();
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!RunIsOver()) {
        float dt = HeadlessFrame;
        // A run that takes a screenshot steps fixed frames too, so that frame N shows the same
        // moment of play on every machine.
        if (_window) {
            auto now = clock::now();
            if (_options.screenshot.empty()) dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        StepFrame(dt);
        ApplyDevice(last);
        if (!_window && !_options.audioWav.empty()) {
            // The wave writer records in real time: pace headless frames to the clock so the
            // file lines up with game time.
            auto due = last + std::chrono::duration_cast<clock::duration>(
                                  std::chrono::duration<double>(HeadlessFrame));
            std::this_thread::sleep_until(due);
            last = due;
        }
    }
    Finish();
    return ExitCode();
}

void App::ShowSavingProblem() {
    auto* store = _engine->GetModule<StoreModule>();
    std::string problem = store ? store->Store().SavingProblem() : std::string();
#ifndef __EMSCRIPTEN__ // the page keeps its saves in the browser's storage, not in a folder
    if (problem.empty() && !_dataFolderValid) problem = "there is no data folder";
#endif
    if (problem != _savingProblem && !problem.empty())
        Log::Warn("app", "progress is not being saved: {}", problem);
    _savingProblem = std::move(problem);
    // What happened to the save at open stays up for the first seconds of the run.
    _storeNotice.clear();
    if (store && _engine->GetTime().RealtimeSinceStartup() < StoreNoticeSeconds)
        _storeNotice = store->Store().Notice();
    if (!_window) return;
    const Screen& screen = _engine->GetScreen();
    const float line =
        std::max(14.0f, std::round(std::min(screen.Width(), screen.Height()) / 36.0f));
    auto* ui = _engine->GetModule<UISystem>();
    if (!ui) return;
    float top = static_cast<float>(screen.Height()) - line * 1.5f;
    // Drawn over everything for as long as it lasts: the player must not believe the run is kept.
    if (!_savingProblem.empty()) {
        ui->Overlay().Add({line * 0.5f, top}, "Progress is not being saved:\n" + _savingProblem,
                          Color{1, 0.45f, 0.3f, 1});
        top -= line * 3;
    }
    if (!_storeNotice.empty())
        ui->Overlay().Add({line * 0.5f, top}, _storeNotice, Color{1, 0.8f, 0.35f, 1});
}

void App::ApplyDevice(std::chrono::steady_clock::time_point frameStart) {
    auto* device = Device::Of(*_engine);
    if (!device) return;
    if (device->QuitRequested()) Stop(0);
    if (!_window) return;
    const bool vsync = device->VSyncCount() > 0;
    if (_window->VSync() != vsync) _window->SetVSync(vsync);
    // Without vertical sync the target frame rate paces the loop; a target of 0 or less runs free.
    if (!vsync && device->TargetFrameRate() > 0) {
        auto due = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(1.0 / device->TargetFrameRate()));
        std::this_thread::sleep_until(due);
    }
}

bool App::RunIsOver() const {
    if (_exitCode) return true;
    if (g_terminationRequested) {
        Log::Info("app", "termination signal: quitting");
        return true;
    }
    if (_window && _window->ShouldClose()) return true;
    if (_maxFrames && _frames >= *_maxFrames) return true;
    return false;
}

SceneObject* App::FindByPath(const std::string& path) const {
    const size_t slash = path.find('/');
    SceneObject* object = _engine->FindObject(path.substr(0, slash));
    if (object && slash != std::string::npos) object = object->FindChild(path.substr(slash + 1));
    return object;
}

void App::MoveScheduledObjects() {
    for (const CommandLine::Move& move : _options.moves) {
        if (move.frame != _frames + 1) continue;
        SceneObject* object = FindByPath(move.path);
        SceneObject* target = FindByPath(move.target);
        if (!object || !target) {
            Log::Warn("app", "--move: no object at '{}'", object ? move.target : move.path);
            continue;
        }
        const Vec3 p = target->GetTransform().Position();
        if (auto* body = object->GetComponent<Rigidbody>())
            body->SetPosition(p);
        else
            object->GetTransform().SetPosition(p);
    }
}

void App::PressScheduledButtons() {
    for (const CommandLine::Press& press : _options.presses) {
        if (press.frame != _frames + 1) continue;
        SceneObject* object = FindByPath(press.path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button) {
            Log::Warn("app", "--press: no button at '{}'", press.path);
            continue;
        }
        button->Press();
    }
}

void App::StepFrame(float realDelta) {
    const auto frameStart = std::chrono::steady_clock::now();
    const double cpuStart = _timing.cpuMark >= 0 ? _timing.cpuMark : ThreadCpuMs();
    if (_frameHook) _frameHook(*_engine);
    MoveScheduledObjects();
    PressScheduledButtons();
    ShowSavingProblem();
    _engine->Frame(realDelta);
    ++_frames;
    const double frameMs = MillisecondsSince(frameStart);
    const double cpuEnd = ThreadCpuMs();
    const double frameCpuMs = cpuEnd - cpuStart;
    // A window's loop waits for the display between frames, and the wave writer paces to
    // the clock: there the next frame reads its own start.
    if (!_window && _options.audioWav.empty()) _timing.cpuMark = cpuEnd;
    _timing.loopSeconds += frameMs / 1000.0;
    if (_frameTrace.is_open()) TraceFrame(frameMs, frameCpuMs);
    _timing.loopCpuSeconds += frameCpuMs / 1000.0;
    if (_frames == 1) {
        _timing.firstFrameMs = frameMs;
        _timing.startToFirstFrameMs = MillisecondsSince(_startedAt);
        _timing.firstFrameCpuMs = frameCpuMs;
        _timing.firstFrameAtMs = MonotonicMs();
        Log::Info("app",
                  "first frame after {:.1f} ms (window {:.1f}, modules {:.1f}, content {:.1f}, "
                  "frame {:.1f})",
                  _timing.startToFirstFrameMs, _timing.windowMs, _timing.modulesMs,
                  _timing.contentMs, frameMs);
    } else {
        _timing.longestFrameMs = std::max(_timing.longestFrameMs, frameMs);
        _timing.longestFrameCpuMs = std::max(_timing.longestFrameCpuMs, frameCpuMs);
    }
    // A scene that fails to load later (the start scene handing over to the main one, a portal
    // level) is bad content like a first scene that fails: the scene manager has logged the
    // error line, and the run ends with the content exit code instead of playing on.
    if (auto* scenes = _engine->GetModule<SceneManager>(); scenes && scenes->LastError()) {
        Stop(2);
        return;
    }
    if (_screenshotFrame) {
        if (_screenshotRequested) {
            // The shot was taken at the end of this frame; the dump shows the same layout.
            if (!_options.uiDump.empty()) UiLayoutDump::Write(*_engine, _options.uiDump);
            if (!_renderer->LastScreenshotOk())
                Log::Error("app", "screenshot '{}' was not written", _options.screenshot);
            else
                Log::Info("app", "screenshot written to {}", _options.screenshot);
            Stop(_renderer->LastScreenshotOk() ? 0 : 1);
        } else if (_frames >= _screenshotFrame) {
            _screenshotRequested = true;
            if (!_renderer->RequestScreenshot(_options.screenshot)) {
                Log::Error("app", "--screenshot needs the window (it cannot be taken headless)");
                Stop(1);
            }
        }
    }
}

void App::TraceFrame(double frameMs, double frameCpuMs) {
    _frameTrace << fmt::format("{}\t{:.4f}\t{:.3f}\t{:.3f}\t{}\t{}\n", _frames,
                               _engine->GetTime().GameTime(), frameMs, frameCpuMs,
                               _engine->ObjectCount(), _scenes ? _scenes->ActiveSceneName() : "");
}

void App::Finish() {
    _finished = true;
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
    if (!_options.uiDump.empty() && !_screenshotRequested)
        UiLayoutDump::Write(*_engine, _options.uiDump);
    _engine->RaiseQuit();
    if (!_options.report.empty()) WriteReport(wall);
    Log::Info("app", "ran {} frames, {:.1f} s of game time in {:.2f} s", _frames,
              _engine->GetTime().RealtimeSinceStartup(), wall);
}

void App::WriteReport(double wallSeconds) {
    nlohmann::json report;
    report["frames"] = _frames;
    report["gameSeconds"] = _engine->GetTime().GameTime();
    report["realSeconds"] = _engine->GetTime().RealtimeSinceStartup();
    report["wallSeconds"] = wallSeconds;
    report["headless"] = _window == nullptr;
    if (auto* scenes = _engine->GetModule<SceneManager>())
        report["scene"] = scenes->ActiveSceneName();
    report["exitCode"] = ExitCode();
    report["timing"] = {{"windowMs", _timing.windowMs},
                        {"modulesMs", _timing.modulesMs},
                        {"contentMs", _timing.contentMs},
                        {"firstFrameMs", _timing.firstFrameMs},
                        {"startToFirstFrameMs", _timing.startToFirstFrameMs},
                        {"firstFrameAtMs", _timing.firstFrameAtMs},
                        {"firstFrameCpuMs", _timing.firstFrameCpuMs},
                        {"loopSeconds", _timing.loopSeconds},
                        {"longestFrameMs", _timing.longestFrameMs},
                        {"loopCpuSeconds", _timing.loopCpuSeconds},
                        {"longestFrameCpuMs", _timing.longestFrameCpuMs},
                        {"peakMemoryMiB", PeakMemoryMiB()}};
    if (_reportHook) _reportHook(*_engine, report);
    // Written beside the target and renamed over it, so a reader never sees half a report.
    std::string temp = _options.report + ".part";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << report.dump(2) << '\n';
        if (!out) {
            Log::Error("app", "could not write the report '{}'", _options.report);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, _options.report, ec);
    if (ec) Log::Error("app", "could not write the report '{}': {}", _options.report, ec.message());
}

void App::OnKey(int key, int, int action, int) {
    if (action == GLFW_REPEAT) return;
    Key k = KeyFromGlfw(key);
    if (k != Key::Unknown) _input->OnKey(k, action == GLFW_PRESS);
}

void App::OnMouseButton(int button, int action, int, Vec2 position) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS)
        _input->OnPointerDown(0, position);
    else
        _input->OnPointerUp(0, position);
}

void App::OnCursorMove(Vec2 position) {
    _input->OnPointerMove(0, position);
}

void App::OnScroll(Vec2 offset) {
    _input->OnScroll(offset.y);
}

void App::OnTouch(int id, TouchPhase phase, Vec2 position) {
    switch (phase) {
    case TouchPhase::Down:
        _input->OnPointerDown(id, position);
        break;
    case TouchPhase::Move:
        _input->OnPointerMove(id, position);
        break;
    case TouchPhase::Up:
        _input->OnPointerUp(id, position);
        break;
    }
}

} // namespace platform
