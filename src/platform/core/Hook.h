// Hook<R(Args...)>: the one seam for a call from an earlier subsystem to a later one.
//
// The earlier subsystem declares the hook (a static member or a namespace-scope object) and
// calls it; the later subsystem binds it and keeps the returned Binding as a member, so the
// link ends when the binder goes away. A call with nothing bound has no target and is skipped:
// it returns std::nullopt (false for a void hook). StaticState::ResetAll() unbinds every hook.
//
// Which tool to use:
//  - Event<Owner, Args...>: the owner announces that something happened; any number of
//    listeners, none of which answers. The owner does not care who listens.
//  - Hook<R(Args...)>: the caller needs one answer or one action from a subsystem that it may
//    not include (it comes later in the build order) or that may not be there at all.
//    One binder at a time; the last to bind wins.
//  - InstanceSlot<T> / a component lookup: the caller may include the callee's header and
//    talks to the one live object of that type directly.
//
// Hooks live in static storage only: the constructor registers the hook with StaticState.
#pragma once

#include "platform/core/StaticState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature> class Hook;

template <class R, class... Args> class Hook<R(Args...)> {
    struct State {
        std::function<R(Args...)> target;
        uint64_t binding = 0; // id of the current binding; 0 when unbound
        uint64_t nextId = 0;
    };

public:
    using Result = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

    /// Token of one binding; move-only; unbinds when reset or destroyed, unless it was replaced.
    class Binding {
    public:
        Binding() = default;
        Binding(Binding&& o) noexcept : _state(std::move(o._state)), _id(o._id) { o._id = 0; }
        Binding& operator=(Binding&& o) noexcept {
            if (this != &o) {
                Reset();
                _state = std::move(o._state);
                _id = o._id;
                o._id = 0;
            }
            return *this;
        }
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;
        ~Binding() { Reset(); }

        void Reset() {
            if (auto s = _state.lock(); s && _id != 0 && s->binding == _id) {
                s->target = nullptr;
                s->binding = 0;
            }
            _state.reset();
            _id = 0;
        }
        /// Whether this token still holds the hook's binding.
        bool IsActive() const {
            auto s = _state.lock();
            return s && _id != 0 && s->binding == _id;
        }

    private:
        friend class Hook;
        Binding(std::weak_ptr<State> state, uint64_t id) : _state(std::move(state)), _id(id) {}
        std::weak_ptr<State> _state;
        uint64_t _id = 0;
    };

    Hook() : _state(std::make_shared<State>()) {
        StaticState::Register([this] { Unbind(); });
    }
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    /// Binds the target, replacing any earlier binding (whose token becomes inactive).
    [[nodiscard]] Binding Bind(std::function<R(Args...)> target) {
        _state->target = std::move(target);
        _state->binding = _state->target ? ++_state->nextId : 0;
        return Binding(_state, _state->binding);
    }

    bool IsBound() const { return _state->binding != 0; }

    /// Calls the target; without one the call is skipped (std::nullopt, or false for void).
    Result operator()(Args... args) const {
        if (!IsBound()) return Result{};
        auto target = _state->target; // a copy: the target may unbind itself during the call
        if constexpr (std::is_void_v<R>) {
            target(std::forward<Args>(args)...);
            return true;
        } else {
            return target(std::forward<Args>(args)...);
        }
    }

    /// Drops the binding; its token becomes inactive.
    void Unbind() {
        _state->target = nullptr;
        _state->binding = 0;
    }

private:
    std::shared_ptr<State> _state;
};

} // namespace platform
