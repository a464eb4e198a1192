/*
 * Holds the frame ownership of a routine and the records it leaves when it suspends. Each Suspend
 * function writes the kind of wait and its start count into the promise; the scheduler later
 * compares these with the engine's clocks to decide when to resume.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

#include <exception>

namespace platform {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine", "unhandled exception: {}", e.what());
    } catch (...) {
        Log::Error("routine", "unhandled exception");
    }
    // Nothing resumes after an escaped exception: it is logged, then the process ends.
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // Empty after Release, so a frame handed to the scheduler is not destroyed here.
    if (_handle) _handle.destroy();
}

bool RoutineHandle::IsRunning() const { return _state && !_state->Finished(); }

// Awaiting an empty or finished handle continues at once without suspending.
bool RoutineAwaiter::await_ready() const { return !state || state->Finished(); }

namespace detail {
void SuspendFrame(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::Frame;
    p.since = p.engine->GetTime().FrameCount();
}
void SuspendGameTime(Routine::Handle h, float seconds) {
    auto& p = h.promise();
    p.wait = WaitKind::GameTime;
    p.since = p.engine->GetTime().FrameCount();
    // A wait of 0.5 begun at game time 10.0 is due at 10.5.
    p.until = p.engine->GetTime().GameTime() + seconds;
}
void SuspendRealtime(Routine::Handle h, float seconds) {
    auto& p = h.promise();
    p.wait = WaitKind::Realtime;
    p.since = p.engine->GetTime().FrameCount();
    p.until = p.engine->GetTime().RealtimeSinceStartup() + seconds;
}
void SuspendFixedStep(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::FixedStep;
    // Counts physics steps, not frames, since Ready compares it with FixedStepCount.
    p.since = p.engine->FixedStepCount();
}
void SuspendUntil(Routine::Handle h, std::function<bool()> condition) {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.since = p.engine->GetTime().FrameCount();
    p.condition = std::move(condition);
}
} // namespace detail

} // namespace platform
