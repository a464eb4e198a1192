/*
 * Checks that handlers run in subscription order, that a token ends its subscription by Reset or
 * by going out of scope, and that handlers may change the subscriptions while a raise is running.
 * Handlers write to a local vector or counter, which is compared after the raises.
 */
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/StaticState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {
// Owns the events of these tests: only an event's owner may raise it.
struct Owner {
    template <class E, class... A> static void Raise(E& e, A... args) { e.Raise(args...); }
};
} // namespace

TEST(Event, RaisesInSubscriptionOrderAndTokensUnsubscribe) {
    Event<Owner, int> e;
    std::vector<int> seen;
    Subscription a = e.Subscribe([&](int v) { seen.push_back(v); });
    Subscription b = e.Subscribe([&](int v) { seen.push_back(v * 10); });
    Owner::Raise(e, 1);
    b.Reset();
    Owner::Raise(e, 2);
    {
        // The token dies with this block, so the raise with 3 records 3 and not 300.
        Subscription c = e.Subscribe([&](int v) { seen.push_back(v * 100); });
    }
    Owner::Raise(e, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 3}));
}

TEST(Event, HandlerRemovedDuringRaiseIsNotCalledAndAddedOneWaitsForNextRaise) {
    Event<Owner> e;
    std::vector<char> seen;
    Subscription second, added;
    Subscription first = e.Subscribe([&] {
        seen.push_back('a');
        second.Reset();
        // The check keeps the second raise from subscribing again; the new handler first runs in
        // that raise, giving 'a', 'n'.
        if (!added.IsActive()) added = e.Subscribe([&] { seen.push_back('n'); });
    });
    second = e.Subscribe([&] { seen.push_back('b'); });
    Owner::Raise(e);
    EXPECT_EQ(seen, (std::vector<char>{'a'}));
    Owner::Raise(e);
    EXPECT_EQ(seen, (std::vector<char>{'a', 'a', 'n'}));
}

TEST(Event, HandlerMayUnsubscribeItselfAndEventMayDieBeforeToken) {
    Subscription self;
    int calls = 0;
    {
        Event<Owner> e;
        self = e.Subscribe([&] {
            ++calls;
            // The token is dropped while its own handler runs, so the second raise finds nothing
            // to call.
            self.Reset();
        });
        Owner::Raise(e);
        Owner::Raise(e);
    }
    // The event is already destroyed here; resetting the leftover token must do no harm.
    self.Reset();
    EXPECT_EQ(calls, 1);
}

TEST(StaticState, ResetClearsStaticEventsAndInstanceSlots) {
    static StaticEvent<Owner> changed;
    static InstanceSlot<Trackable> slot;
    Trackable owner;
    int calls = 0;
    Subscription s = changed.Subscribe([&] { ++calls; });
    slot.Set(&owner);
    StaticState::ResetAll();
    Owner::Raise(changed);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_FALSE(s.IsActive());
}
