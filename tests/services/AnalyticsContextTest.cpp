/*
 * Checks how analytics paths and parameter lists take up the current world, level and battle area
 * numbers. The numbers come from static hooks, which each test binds to small lambdas and keeps
 * bound through a local. Since the hooks are shared by all tests, static state is reset before
 * anything is bound. No engine is needed.
 */
#include "services/AnalyticsContext.h"

#include "platform/core/StaticState.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace game {
namespace {

TEST(AnalyticsContext, PathsAndParametersNeedBothWorldAndLevel) {
    struct Case {
        bool world;
        bool level;
    };
    // In each of the three cases at least one number is missing, and one alone must not produce a
    // half-filled path.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        platform::StaticState::ResetAll();
        auto w = c.world ? AnalyticsContext::WorldNumber.Bind([] { return 2; })
                         : platform::Hook<int()>::Binding{};
        auto l = c.level ? AnalyticsContext::LevelNumber.Bind([] { return 3; })
                         : platform::Hook<int()>::Binding{};
        EXPECT_EQ(AnalyticsContext::Path("Currency"), std::nullopt);
        EXPECT_EQ(AnalyticsContext::Parameters(), std::nullopt);
    }
}

TEST(AnalyticsContext, BuildsPathsWithTheLiveNumbers) {
    platform::StaticState::ResetAll();
    int level = 3;
    auto w = AnalyticsContext::WorldNumber.Bind([] { return 2; });
    // The level is captured by reference, so raising it to 4 below shows that the number is read
    // at each call, not when the hook is bound.
    auto l = AnalyticsContext::LevelNumber.Bind([&] { return level; });
    EXPECT_EQ(AnalyticsContext::Path("Currency"), "Currency:World_2:Level_3");
    level = 4;
    EXPECT_EQ(AnalyticsContext::Path("Upgrade", "Speed"), "Upgrade:World_2:Level_4:Speed");
}

TEST(AnalyticsContext, ParametersPutWorldAndLevelBetweenLeadingAndTrailing) {
    platform::StaticState::ResetAll();
    auto w = AnalyticsContext::WorldNumber.Bind([] { return 1; });
    auto l = AnalyticsContext::LevelNumber.Bind([] { return 5; });
    const auto p = AnalyticsContext::Parameters({Parameter("Amount", 7)}, {Parameter("Area", 2)});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->size(), 4u);
    const char* names[] = {"Amount", "World", "Level", "Area"};
    const int64_t values[] = {7, 1, 5, 2};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*p)[i].name, names[i]);
        // std::get throws when the variant holds another type, so this also checks that plain ints
        // are stored as int64_t.
        EXPECT_EQ(std::get<int64_t>((*p)[i].value), values[i]);
    }
}

TEST(AnalyticsContext, BattleAreaIsZeroWithoutBattleAreas) {
    platform::StaticState::ResetAll();
    // Unlike world and level, a missing battle area gives a usable number instead of an empty
    // result.
    EXPECT_EQ(AnalyticsContext::BattleArea(), 0);
    auto a = AnalyticsContext::BattleAreaNumber.Bind([] { return 3; });
    EXPECT_EQ(AnalyticsContext::BattleArea(), 3);
}

} // namespace
} // namespace game
