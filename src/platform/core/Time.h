// Frame time of one engine: scaled and unscaled deltas, the time scale, game time, wall time
// and the fixed physics step. Filled in by Engine::Frame; read by components through GetTime().
//
// Game time has one owner: this class. Whatever must stop the game (a pop-up, an advert, a
// presentation, the window losing focus) asks for a hold with Hold() and keeps the returned
// TimeHold; releasing it (or destroying it) gives the time back. Game time runs only while
// nobody holds it, whatever order the holders come and go in, so no holder can unfreeze what
// another still holds. While held, TimeScale() and DeltaTime() read 0, no physics steps run,
// and code that works on real time but pays, counts or moves the game (the refinery) asks
// IsHeld() and stands still too. SetTimeScale sets the base scale that applies when unheld.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace detail {
struct TimeHolds {
    struct Entry {
        uint64_t id;
        std::string holder;
    };
    std::vector<Entry> entries; // in the order the holds were taken
    uint64_t nextId = 1;
};
} // namespace detail

/// One hold on game time; move-only. Released by Release() or when destroyed. Safe to outlive
/// the engine whose time it held (it then does nothing).
class TimeHold {
public:
    TimeHold() = default;
    ~TimeHold() { Release(); }
    TimeHold(TimeHold&& other) noexcept;
    TimeHold& operator=(TimeHold&& other) noexcept;
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;

    /// Gives the time back; a second call does nothing.
    void Release();
    /// This hold is taken and not yet released.
    bool Holding() const { return _id != 0 && !_holds.expired(); }

private:
    friend class Time;
    TimeHold(std::weak_ptr<detail::TimeHolds> holds, uint64_t id)
        : _holds(std::move(holds)), _id(id) {}
    std::weak_ptr<detail::TimeHolds> _holds;
    uint64_t _id = 0;
};

class Time {
public:
    static constexpr float MaxDeltaTime = 1.0f / 3.0f; ///< seconds; larger real frames are cut

    Time() = default;
    Time(const Time&) = delete;
    Time& operator=(const Time&) = delete;

    /// Seconds of game time of this frame (fixedDeltaTime inside OnFixedUpdate); 0 while held.
    float DeltaTime() const { return _inFixed ? _fixedDeltaTime : (IsHeld() ? 0 : _deltaTime); }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; } ///< real seconds of this frame
    float FixedDeltaTime() const { return _fixedDeltaTime; }       ///< 0.02 s
    /// The scale game time runs at: 0 while anything holds it, else the base scale.
    float TimeScale() const { return IsHeld() ? 0 : _timeScale; }
    /// Sets the base scale (default 1); holds still win over it.
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    /// Stops game time until the returned hold is released. `holder` names who holds it, for
    /// logs and reports ("settings", "advert", "level-up").
    [[nodiscard]] TimeHold Hold(std::string_view holder);
    /// Something holds game time.
    bool IsHeld() const { return !_holds->entries.empty(); }
    /// Names of the current holders, oldest first.
    std::vector<std::string> Holders() const;

    /// Game seconds since start; stands still while the time scale is 0.
    double GameTime() const { return _time; }
    /// Real seconds since start (sum of real frame times; in headless runs the fixed frame time).
    double RealtimeSinceStartup() const { return _realtime; }
    uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixed; }

    // Engine-side updates.
    void BeginFrame(float realDelta);
    void SetInFixedStep(bool inFixed) { _inFixed = inFixed; }
    void AdvanceFixedTime() { _fixedTime += _fixedDeltaTime; }
    double FixedTime() const { return _fixedTime; }

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1;
    double _time = 0;
    double _fixedTime = 0;
    double _realtime = 0;
    uint64_t _frameCount = 0;
    bool _inFixed = false;
    std::shared_ptr<detail::TimeHolds> _holds = std::make_shared<detail::TimeHolds>();
};

} // namespace platform
