/*
 * Checks that a hook calls its bound target while the token returned by Bind lives, and skips the
 * call otherwise. The two hooks are shared by the tests, so each test first resets the static
 * state.
 */
#include "platform/core/Hook.h"
#include "platform/core/StaticState.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {
Hook<int(int)> answer{"answer"};
Hook<void(int&)> action{"action"};
} // namespace

TEST(Hook, UnboundCallIsSkipped) {
    StaticState::ResetAll();
    // A skipped call shows as nullopt when the hook returns a value and as false when it returns
    // void.
    int touched = 0;
    EXPECT_FALSE(answer.IsBound());
    EXPECT_EQ(answer(3), std::nullopt);
    EXPECT_FALSE(action(touched));
    EXPECT_EQ(touched, 0);
}

TEST(Hook, BindingAnswersUntilItsTokenGoes) {
    StaticState::ResetAll();
    {
        Hook<int(int)>::Binding b = answer.Bind([](int v) { return v * 2; });
        EXPECT_EQ(answer(3), 6);
        int touched = 0;
        Hook<void(int&)>::Binding a = action.Bind([](int& v) { ++v; });
        EXPECT_TRUE(action(touched));
        EXPECT_EQ(touched, 1);
    }
    EXPECT_EQ(answer(3), std::nullopt);
}

TEST(Hook, LaterBindingReplacesAndTheOlderTokenNoLongerUnbinds) {
    StaticState::ResetAll();
    auto first = answer.Bind([](int) { return 1; });
    auto second = answer.Bind([](int) { return 2; });
    EXPECT_FALSE(first.IsActive());
    // Resetting a replaced token must leave the second target bound.
    first.Reset();
    EXPECT_EQ(answer(0), 2);
    Hook<int(int)>::Binding moved = std::move(second);
    EXPECT_TRUE(moved.IsActive());
    EXPECT_EQ(answer(0), 2);
}

TEST(Hook, ResetPointUnbindsAndLeavesTokensInactive) {
    StaticState::ResetAll();
    auto b = answer.Bind([](int) { return 1; });
    StaticState::ResetAll();
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(answer(0), std::nullopt);
    auto again = answer.Bind([](int) { return 5; });
    b.Reset(); // an old token must not drop the new binding
    EXPECT_EQ(answer(0), 5);
}

TEST(Hook, TargetMayUnbindItselfDuringTheCall) {
    StaticState::ResetAll();
    Hook<int(int)>::Binding b;
    // The token is declared beforehand so the target can capture it. The target must survive its
    // own unbinding long enough to return 1 + 1 = 2.
    b = answer.Bind([&](int v) {
        b.Reset();
        return v + 1;
    });
    EXPECT_EQ(answer(1), 2);
    EXPECT_FALSE(answer.IsBound());
}
