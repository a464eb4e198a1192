// Owns the running routines of one engine and resumes them in their frame phases:
// after each physics step (fixed-step waits) and after the update phase (all others).
#pragma once

#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace platform {

namespace detail {
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<bool> ownerAlive;
    bool done = false;
    bool stopped = false;
    bool executing = false;
    bool Finished() const { return done || stopped; }
};
} // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : _engine(engine) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Starts a routine owned by `owner`: runs it up to its first wait, then keeps it.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component& owner);
    /// Resumes routines waiting for a physics step (phase 3).
    void ResumeFixed();
    /// Resumes routines waiting for a frame, for time or for a condition (phase 4).
    void ResumeFrame();
    size_t Count() const { return _routines.size(); }
    /// Destroys every routine without resuming it (engine teardown).
    void Clear();

private:
    void Resume(detail::RoutineState& s);
    void Finish(detail::RoutineState& s);
    bool Ready(const detail::RoutineState& s, bool fixedPhase) const;
    void Compact();

    Engine& _engine;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    int _depth = 0;
};

} // namespace platform
