// Battle areas: plain membership by the first area in order, and the same-area test that
// ignores height and considers only the first area found for its first point.
#include "combat/CombatFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

class AreasOfBattleTest : public CombatTest {};

TEST_F(AreasOfBattleTest, MembershipAndSameAreaFollowTheFirstAreaFoundIgnoringHeight) {
    // Area 0: a box round the origin, 2 high. Area 1: a box that overlaps area 0's east half
    // and reaches further east, and a second box far north.
    AreasOfBattle& areas = Areas({{{{0, 0, 0}, {20, 2, 20}}},
                                  {{{10, 0, 0}, {20, 2, 20}}, {{0, 0, 100}, {10, 2, 10}}}});
    struct Case {
        const char* name;
        Vec3 a, b;
        int areaOfA;
        bool same;
    } cases[] = {
        {"both in area 0", {-5, 0, 0}, {-8, 0, 3}, 0, true},
        {"above the box: no area, yet in it for the flat test", {-5, 30, 0}, {-8, 0, 3}, -1, true},
        {"a in both, b only in area 1: area 0 found first", {5, 0, 0}, {18, 0, 0}, 0, false},
        {"a only in area 1, b in its second box", {18, 0, 0}, {2, 0, 102}, 1, true},
        {"a outside every area", {0, 0, 50}, {0, 0, 50}, -1, false},
        {"b outside every area", {-5, 0, 0}, {0, 0, 50}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(areas.GetArea(c.a), c.areaOfA);
        EXPECT_EQ(areas.IsInSameArea(c.a, c.b), c.same);
    }
}

TEST_F(AreasOfBattleTest, PlayerAreaCountsFromOneAndIsZeroOutside) {
    AreasOfBattle& areas = Areas({{{{0, 0, 0}, {20, 2, 20}}}, {{{0, 0, 40}, {20, 2, 20}}}});
    PlayerController& ship = Ship({});
    EXPECT_EQ(areas.GetPlayerArea(), 1);
    ship.GetTransform().SetPosition({0, 0, 40});
    EXPECT_EQ(areas.GetPlayerArea(), 2);
    ship.GetTransform().SetPosition({0, 0, 80});
    EXPECT_EQ(areas.GetPlayerArea(), 0);
}

} // namespace
} // namespace game::testing
