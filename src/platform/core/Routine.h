// Routines: resumable sequences on C++20 coroutines, started on a component with StartRoutine.
//
//   platform::Routine Blink(Light& l) {
//       for (;;) { l.Toggle(); co_await platform::WaitSeconds{0.5f}; }
//   }
//
// Waits: NextFrame (one frame), WaitSeconds (game time, frozen at time scale 0), WaitRealtime
// (real seconds), WaitFixedStep (after the next physics step), WaitUntil (a condition checked
// each frame) and awaiting another routine's RoutineHandle (until it ends). A routine runs
// synchronously up to its first wait when started. It stops when its component's object leaves
// the hierarchy's active state or is destroyed, by StopRoutine, or by StopAllRoutines.
#pragma once

#include "platform/core/CoroutineCompat.h"
#include <functional>
#include <memory>

namespace platform {

class Component;
class Engine;

enum class WaitKind { None, Frame, GameTime, Realtime, FixedStep, Until, Routine };

namespace detail {
struct RoutineState;
}

/// Handle to a started routine; empty handles are allowed. Awaiting it waits for the routine's end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const; ///< started, not finished and not stopped
    explicit operator bool() const { return static_cast<bool>(_state); }
    void Reset() { _state.reset(); }
    const std::shared_ptr<detail::RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<detail::RoutineState> _state;
};

class Routine {
public:
    struct promise_type {
        Engine* engine = nullptr;
        WaitKind wait = WaitKind::None;
        double until = 0;          // game or real time to resume at
        uint64_t since = 0;        // frame or fixed-step count at suspension
        std::function<bool()> condition;
        std::shared_ptr<detail::RoutineState> waitingOn;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

namespace detail {
void SuspendFrame(Routine::Handle h);
void SuspendGameTime(Routine::Handle h, float seconds);
void SuspendRealtime(Routine::Handle h, float seconds);
void SuspendFixedStep(Routine::Handle h);
void SuspendUntil(Routine::Handle h, std::function<bool()> condition);
} // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFrame(h); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendGameTime(h, seconds); }
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendRealtime(h, seconds); }
    void await_resume() const noexcept {}
};

struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFixedStep(h); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { detail::SuspendUntil(h, std::move(condition)); }
    void await_resume() const noexcept {}
};

struct RoutineAwaiter {
    std::shared_ptr<detail::RoutineState> state;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Routine;
        h.promise().waitingOn = state;
    }
    void await_resume() const noexcept {}
};

inline RoutineAwaiter operator co_await(const RoutineHandle& h) { return RoutineAwaiter{h.State()}; }

} // namespace platform
