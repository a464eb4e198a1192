/*
 * Tests the pure geometry functions on world-space spheres and boxes, with no engine or components
 * involved. Overlap answers yes or no, Penetration adds the direction and distance that push the
 * first shape out of the second, and Raycast gives the distance and surface normal of a hit. Boxes
 * are built from a centre, half extents and a rotation. Exact contact is treated differently:
 * Overlap counts it, Penetration does not.
 */
#include "platform/math/Mathf.h"
#include "platform/physics/ShapeMath.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::detail;

namespace {
const Quat NoTurn{1, 0, 0, 0};
} // namespace

TEST(ShapeMath, OverlapCases) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    // Two unit boxes 2 apart share a face, and touching counts. The sphere off the corner is 0.7
    // away on x and on y, each less than its radius 0.9, yet the true distance is 0.99, so
    // per-axis checks are not enough. A box turned by 45 degrees reaches 1.414 along x: from 2.3
    // it gets to 0.886, inside the face at 1. In the last row neither y (2.3 < 2.414) nor z (2.3 <
    // 2.828) separates the boxes; the first box's own tilted face axis does, 3.25 against 2.71.
    const Case cases[] = {
        {"spheres touching", MakeSphere({0, 0, 0}, 1), MakeSphere({2, 0, 0}, 1), true},
        {"spheres apart", MakeSphere({0, 0, 0}, 1), MakeSphere({2.01f, 0, 0}, 1), false},
        {"sphere on box face", MakeSphere({1.9f, 0, 0}, 1), MakeBox({0, 0, 0}, {1, 1, 1}, NoTurn),
         true},
        {"sphere off box corner", MakeSphere({1.7f, 1.7f, 0}, 0.9f),
         MakeBox({0, 0, 0}, {1, 1, 1}, NoTurn), false},
        {"sphere inside box", MakeSphere({0.2f, 0, 0}, 0.1f), MakeBox({0, 0, 0}, {1, 1, 1}, NoTurn),
         true},
        {"boxes sharing a face", MakeBox({0, 0, 0}, {1, 1, 1}, NoTurn),
         MakeBox({2, 0, 0}, {1, 1, 1}, NoTurn), true},
        {"turned box clear of the other's corner", MakeBox({0, 0, 0}, {1, 1, 1}, NoTurn),
         MakeBox({2.5f, 0, 2.5f}, {1, 1, 1}, math::Euler(0, 45, 0)), false},
        {"turned box reaching a face", MakeBox({0, 0, 0}, {1, 1, 1}, NoTurn),
         MakeBox({2.3f, 0, 0}, {1, 1, 1}, math::Euler(0, 45, 0)), true},
        {"boxes turned about different axes, apart on a diagonal", MakeBox({0, 0, 0}, {1, 1, 1}, math::Euler(45, 0, 0)),
         MakeBox({0, 2.3f, 2.3f}, {1, 1, 1}, math::Euler(0, 45, 0)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
        // Each mixed sphere and box pair thereby runs in both argument orders, and the answer must
        // not depend on the order.
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(ShapeMath, PenetrationSeparatesTheFirstShape) {
    struct Case {
        const char* name;
        WorldShape a, b;
        Vec3 normal;
        float depth;
    };
    // The normal points from b towards a, and depth is the distance a must travel along it. With
    // the sphere centre inside the box, the nearest face is 0.5 away and the radius adds 0.5,
    // giving 1.0. For two boxes the axis of least overlap wins: 0.1 on x against 1.5 on y.
    const Case cases[] = {
        {"sphere into sphere", MakeSphere({1.5f, 0, 0}, 1), MakeSphere({0, 0, 0}, 1), {1, 0, 0},
         0.5f},
        {"sphere into box face", MakeSphere({0, 1.8f, 0}, 1), MakeBox({0, 0, 0}, {2, 1, 2}, NoTurn),
         {0, 1, 0}, 0.2f},
        {"sphere centre inside box", MakeSphere({0, 0, -1.5f}, 0.5f),
         MakeBox({0, 0, 0}, {4, 4, 2}, NoTurn), {0, 0, -1}, 1.0f},
        {"box into sphere", MakeBox({0, 0, 1.8f}, {1, 1, 1}, NoTurn), MakeSphere({0, 0, 0}, 1),
         {0, 0, 1}, 0.2f},
        {"box into box", MakeBox({1.9f, 0.5f, 0}, {1, 1, 1}, NoTurn),
         MakeBox({0, 0, 0}, {1, 1, 1}, NoTurn), {1, 0, 0}, 0.1f},
    };
    for (const Case& c : cases) {
        Vec3 n;
        float d;
        // ASSERT, because n and d start uninitialised and may be read only after a hit.
        ASSERT_TRUE(Penetration(c.a, c.b, n, d)) << c.name;
        EXPECT_NEAR(glm::distance(n, c.normal), 0, 1e-4f) << c.name;
        EXPECT_NEAR(d, c.depth, 1e-4f) << c.name;
        // Moving a by the result leaves the shapes at most touching.
        WorldShape moved = c.a;
        // The extra 0.001 is needed because shapes that exactly touch still count as overlapping.
        moved.Translate(n * (d + 1e-3f));
        EXPECT_FALSE(Overlap(moved, c.b)) << c.name;
    }
    Vec3 n;
    float d;
    // Centres 2 apart with radii 1 + 1: the depth is 0, so there is nothing to push out, even
    // though Overlap reports the same pair as true.
    EXPECT_FALSE(Penetration(MakeSphere({2, 0, 0}, 1), MakeSphere({0, 0, 0}, 1), n, d));
}

TEST(ShapeMath, RaycastCases) {
    struct Case {
        const char* name;
        Vec3 origin, dir;
        float maxDistance;
        WorldShape shape;
        bool hit;
        float distance;
        Vec3 normal;
    };
    const WorldShape ball = MakeSphere({0, 0, 5}, 1);
    const WorldShape turned = MakeBox({0, 0, 5}, {1, 1, 1}, math::Euler(0, 45, 0));
    // The ball's near side is at 5 - 1 = 4, so a reach of 3.9 misses it. A ray starting inside
    // hits at distance 0 with a normal opposite to its direction. The turned box shows an edge at
    // 5 - 1.41421 = 3.58579, and a ray at x 1.5 passes outside its half width of 1.41421.
    const Case cases[] = {
        {"sphere ahead", {0, 0, 0}, {0, 0, 1}, 10, ball, true, 4, {0, 0, -1}},
        {"sphere behind", {0, 0, 10}, {0, 0, 1}, 10, ball, false, 0, {}},
        {"sphere out of reach", {0, 0, 0}, {0, 0, 1}, 3.9f, ball, false, 0, {}},
        {"inside sphere", {0, 0, 5}, {1, 0, 0}, 10, ball, true, 0, {-1, 0, 0}},
        {"turned box edge first", {0, 0, 0}, {0, 0, 1}, 10, turned, true, 5 - 1.41421f,
         {-0.70711f, 0, -0.70711f}},
        {"ray passing beside turned box", {1.5f, 0, 0}, {0, 0, 1}, 10, turned, false, 0, {}},
    };
    for (const Case& c : cases) {
        float d = -1;
        Vec3 n{0};
        ASSERT_EQ(Raycast(c.origin, c.dir, c.maxDistance, c.shape, d, n), c.hit) << c.name;
        // On a miss the distance and normal carry no expectation, so the row ends here.
        if (!c.hit) continue;
        EXPECT_NEAR(d, c.distance, 1e-4f) << c.name;
        // The edge of a turned box has two faces; accept either, both face the ray.
        if (std::string(c.name) == "turned box edge first")
            EXPECT_LT(glm::dot(n, c.dir), -0.5f) << c.name;
        else
            EXPECT_NEAR(glm::distance(n, c.normal), 0, 1e-4f) << c.name;
    }
}
