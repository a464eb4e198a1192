/*
 * Owns the frames of started routines and resumes those whose wait is over. Start runs a routine
 * to its first wait; after that, the fixed-step and frame passes ask Ready about each entry and
 * call Resume. A routine stopped while it is executing is only flagged, and Resume destroys its
 * frame once control returns.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& s : _routines) {
        s->stopped = true;
        if (s->handle && !s->executing) Finish(*s);
    }
    _routines.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto s = std::make_shared<detail::RoutineState>();
    s->handle = routine.Release();
    if (!s->handle) {
        // An empty routine yields a handle that already counts as finished, so awaiting it does
        // not block.
        s->done = true;
        return RoutineHandle(s);
    }
    s->owner = &owner;
    s->ownerAlive = owner.AliveFlag();
    s->handle.promise().engine = &_engine;
    // Listed before its first run, so a StopAllOf called from inside the body can find it.
    _routines.push_back(s);
    Resume(*s);
    return RoutineHandle(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto& s = handle.State();
    if (!s || s->Finished()) return;
    s->stopped = true;
    if (!s->executing) Finish(*s);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& s : _routines)
        if (s->owner == &owner && !s->Finished()) {
            s->stopped = true;
            if (!s->executing) Finish(*s);
        }
}

void RoutineScheduler::Finish(detail::RoutineState& s) {
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    s.owner = nullptr;
}

void RoutineScheduler::Resume(detail::RoutineState& s) {
    if (s.Finished() || !s.handle) return;
    // The old wait is cleared first because the body records its next one during resume.
    s.handle.promise().wait = WaitKind::None;
    s.handle.promise().condition = nullptr;
    s.handle.promise().waitingOn.reset();
    s.executing = true;
    ++_depth;
    s.handle.resume();
    --_depth;
    s.executing = false;
    // The frame stays suspended at its end, so done() can still be asked before Finish destroys
    // it.
    if (s.handle.done()) s.done = true;
    if (s.Finished()) Finish(s);
}

bool RoutineScheduler::Ready(const detail::RoutineState& s, bool fixedPhase) const {
    if (s.Finished() || s.executing || !s.handle) return false;
    const auto& p = s.handle.promise();
    const Time& t = _engine.GetTime();
    switch (p.wait) {
    case WaitKind::FixedStep: return fixedPhase && _engine.FixedStepCount() > p.since;
    // Tested before the phase check, so this wait can end in either pass, even the one in which
    // the awaited routine finishes.
    case WaitKind::Routine: return !p.waitingOn || p.waitingOn->Finished();
    case WaitKind::None: return false;
    default: break;
    }
    if (fixedPhase) return false;
    // A routine suspended in frame 100 resumes in frame 101 at the earliest, even after
    // WaitSeconds{0}.
    if (t.FrameCount() <= p.since) return false;
    switch (p.wait) {
    case WaitKind::Frame: return true;
    case WaitKind::GameTime: return t.GameTime() >= p.until - 1e-9;
    case WaitKind::Realtime: return t.RealtimeSinceStartup() >= p.until - 1e-9;
    case WaitKind::Until: return p.condition && p.condition();
    default: return false;
    }
}

void RoutineScheduler::ResumeFixed() {
    // Routines started during the pass lie beyond count and wait for a later one.
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        // A shared copy, since a routine started during Resume may reallocate the list.
        auto s = _routines[i];
        if (Ready(*s, true)) Resume(*s);
    }
    Compact();
}

void RoutineScheduler::ResumeFrame() {
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = _routines[i];
        // A destroyed owner ends the routine before its condition or body can run again.
        if (!s->Finished() && s->ownerAlive && !*s->ownerAlive) {
            s->stopped = true;
            Finish(*s);
            continue;
        }
        if (Ready(*s, false)) Resume(*s);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Entries stay in place while any routine is executing.
    if (_depth > 0) return;
    std::erase_if(_routines, [](const auto& s) { return s->Finished(); });
}

} // namespace platform
