// Event<Owner, Args...>: a multicast callback raised synchronously in subscription order.
// Subscribe returns a Subscription token; destroying or resetting the token unsubscribes.
// Handlers may subscribe or unsubscribe during a raise: removed handlers are not called after
// removal, added handlers are first called on the next raise. Only the owner class may raise
// or clear the event: only Owner (a friend) and StaticEvent reach Raise and Clear.
// StaticEvent is the same for events held in static storage: it clears itself on StaticState reset.
// Hook.h says when to use an event, a hook or an instance lookup.
#pragma once

#include "platform/core/StaticState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
} // namespace detail

/// Token of one subscription; move-only; unsubscribes when reset or destroyed.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}
    Subscription(Subscription&& o) noexcept : _state(std::move(o._state)), _id(o._id) { o._id = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _state = std::move(o._state);
            _id = o._id;
            o._id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (_id != 0)
            if (auto s = _state.lock()) s->Remove(_id);
        _state.reset();
        _id = 0;
    }
    bool IsActive() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    uint64_t _id = 0;
};

template <class Owner, class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = ++_state->nextId;
        _state->slots.push_back({id, std::move(handler), true});
        return Subscription(_state, id);
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& s : _state->slots)
            n += s.alive ? 1 : 0;
        return n;
    }

protected:
    friend Owner;

    /// Calls every handler subscribed before this raise, in subscription order.
    void Raise(Args... args) {
        auto state = _state; // keeps the slots alive if a handler clears the event
        size_t count = state->slots.size();
        ++state->raising;
        for (size_t i = 0; i < count && i < state->slots.size(); ++i) {
            if (!state->slots[i].alive) continue;
            Handler h = state->slots[i].handler; // a copy: the vector may grow during the call
            h(args...);
        }
        if (--state->raising == 0) state->Compact();
    }

    /// Drops every subscriber; their tokens become inactive.
    void Clear() { _state = std::make_shared<State>(); }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    struct State : detail::EventStateBase {
        std::vector<Slot> slots;
        uint64_t nextId = 0;
        int raising = 0;
        void Remove(uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) s.alive = false;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.alive; });
        }
    };
    std::shared_ptr<State> _state;
};

/// An Event in static storage that is emptied by StaticState::ResetAll().
template <class Owner, class... Args> class StaticEvent : public Event<Owner, Args...> {
public:
    StaticEvent() {
        StaticState::Register([](void* self) { static_cast<StaticEvent*>(self)->Clear(); }, this);
    }
};

} // namespace platform
