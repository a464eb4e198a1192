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
//
// Each hook has a name ("LevelController.HideHud") and is required unless it is declared optional
// with the reason why a missing binder is fine. Components declare in their Bind function which
// hooks they call and which they bind (FieldBuilder::Calls / Binds); a scene load checks that
// every required hook that a component of the scene calls is bound by a component of the scene
// or of the objects kept across loads (SceneManager, UnboundHooks). A call to an unbound
// required hook is still skipped, with one warning per hook.
#pragma once

#include "platform/core/StaticState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

/// Marks a hook whose missing binder is fine, and says why ("a portal level has no world").
struct OptionalHook {
    const char* reason;
};

/// What every hook shares, whatever its signature: its name, whether it may stay unbound, and
/// whether it is bound now.
class HookBase {
public:
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    const std::string& Name() const { return _name; }
    bool IsOptional() const { return !_optionalReason.empty(); }
    /// Why the hook may stay unbound; empty for a required hook.
    const std::string& OptionalReason() const { return _optionalReason; }
    virtual bool IsBound() const = 0;

protected:
    explicit HookBase(std::string name, std::string optionalReason = {})
        : _name(std::move(name)), _optionalReason(std::move(optionalReason)) {}
    ~HookBase() = default;
    /// A required hook called with nothing bound: warns once per hook (again after a reset).
    void WarnUnboundCall() const;
    void ClearWarning() { _warned = false; }

private:
    std::string _name;
    std::string _optionalReason;
    mutable bool _warned = false;
};

template <class Signature> class Hook;

template <class R, class... Args> class Hook<R(Args...)> : public HookBase {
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

    /// A required hook named `name` ("Owner.Member").
    explicit Hook(std::string name) : HookBase(std::move(name)), _state(std::make_shared<State>()) {
        StaticState::Register(
            [](void* self) {
                auto* hook = static_cast<Hook*>(self);
                hook->Unbind();
                hook->ClearWarning();
            },
            this);
    }
    /// An optional hook: nothing need bind it, for the reason given.
    Hook(std::string name, OptionalHook optional)
        : HookBase(std::move(name), optional.reason), _state(std::make_shared<State>()) {
        StaticState::Register([](void* self) { static_cast<Hook*>(self)->Unbind(); }, this);
    }

    /// Binds the target, replacing any earlier binding (whose token becomes inactive).
    [[nodiscard]] Binding Bind(std::function<R(Args...)> target) {
        _state->target = std::move(target);
        _state->binding = _state->target ? ++_state->nextId : 0;
        return Binding(_state, _state->binding);
    }

    bool IsBound() const override { return _state->binding != 0; }

    /// Calls the target; without one the call is skipped (std::nullopt, or false for void).
    Result operator()(Args... args) const {
        if (!IsBound()) {
            if (!IsOptional()) WarnUnboundCall();
            return Result{};
        }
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
