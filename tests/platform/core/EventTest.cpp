#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/StaticState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(Event, RaisesInSubscriptionOrderAndTokensUnsubscribe) {
    Event<int> e;
    std::vector<int> seen;
    Subscription a = e.Subscribe([&](int v) { seen.push_back(v); });
    Subscription b = e.Subscribe([&](int v) { seen.push_back(v * 10); });
    e.Raise(1);
    b.Reset();
    e.Raise(2);
    { Subscription c = e.Subscribe([&](int v) { seen.push_back(v * 100); }); }
    e.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 3}));
}

TEST(Event, HandlerRemovedDuringRaiseIsNotCalledAndAddedOneWaitsForNextRaise) {
    Event<> e;
    std::vector<char> seen;
    Subscription second, added;
    Subscription first = e.Subscribe([&] {
        seen.push_back('a');
        second.Reset();
        if (!added.IsActive()) added = e.Subscribe([&] { seen.push_back('n'); });
    });
    second = e.Subscribe([&] { seen.push_back('b'); });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a'}));
    e.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'a', 'n'}));
}

TEST(Event, HandlerMayUnsubscribeItselfAndEventMayDieBeforeToken) {
    Subscription self;
    int calls = 0;
    {
        Event<> e;
        self = e.Subscribe([&] {
            ++calls;
            self.Reset();
        });
        e.Raise();
        e.Raise();
    }
    self.Reset();
    EXPECT_EQ(calls, 1);
}

TEST(StaticState, ResetClearsStaticEventsAndInstanceSlots) {
    static StaticEvent<> changed;
    static InstanceSlot<Trackable> slot;
    Trackable owner;
    int calls = 0;
    Subscription s = changed.Subscribe([&] { ++calls; });
    slot.Set(&owner);
    StaticState::ResetAll();
    changed.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_FALSE(s.IsActive());
}
