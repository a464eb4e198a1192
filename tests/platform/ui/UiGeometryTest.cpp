// Hit tests on quads: a point inside either winding is contained, one outside is not, and a quad
// without area (an element scaled to nothing, like a hidden pop-up button) contains no point.
#include "platform/ui/UiGeometry.h"

#include <gtest/gtest.h>

namespace {

using platform::Vec2;

TEST(UiGeometry, QuadContainsPointsInsideOnlyAndNothingWithoutArea) {
    const std::array<Vec2, 4> square{Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}};
    const std::array<Vec2, 4> clockwise{Vec2{0, 0}, Vec2{0, 10}, Vec2{10, 10}, Vec2{10, 0}};
    const std::array<Vec2, 4> point{Vec2{5, 5}, Vec2{5, 5}, Vec2{5, 5}, Vec2{5, 5}};
    const std::array<Vec2, 4> line{Vec2{0, 5}, Vec2{10, 5}, Vec2{10, 5}, Vec2{0, 5}};
    struct Case {
        const char* name;
        const std::array<Vec2, 4>& quad;
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {"inside", square, {5, 5}, true},
        {"inside, other winding", clockwise, {2, 8}, true},
        {"outside", square, {11, 5}, false},
        {"collapsed to a point, at it", point, {5, 5}, false},
        {"collapsed to a point, elsewhere", point, {300, 900}, false},
        {"collapsed to a line", line, {5, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::QuadContains(c.quad, c.p), c.inside) << c.name;
}

} // namespace
