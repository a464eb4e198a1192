/*
 * Pins down the conventions of the math helpers: rotation directions, angle ranges, rounding,
 * clamping, colour text and the end rules of random ranges. Vector results are compared per
 * component within a tolerance, while results that must land exactly on a value use plain
 * equality.
 */
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::math;

namespace {
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Mathf, PositiveYawTurnsForwardTowardRightAndRollLiftsRightAxis) {
    ExpectVec(Euler(0, 90, 0) * Forward, Right);
    ExpectVec(Euler(90, 0, 0) * Forward, Vec3{0, -1, 0}); // pitch down
    ExpectVec(Euler(0, 0, 90) * Right, Up);
}

TEST(Mathf, EulerAnglesRoundTripIntoZeroTo360) {
    // Angles come back in the range from 0 to 360, so -10 returns as 350 and 400 as 40.
    struct Case { Vec3 in, out; };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 400, 0}, {0, 40, 0}},
        {{45, 180, 15}, {45, 180, 15}},
    };
    for (auto& c : cases) ExpectVec(EulerAngles(Euler(c.in)), c.out, 1e-2f);
}

TEST(Mathf, LookRotationMapsForwardAndKeepsUp) {
    // The direction is not of unit length; the rotation must still map forward to its normalised
    // form, about (0.707, 0, 0.707).
    Quat q = LookRotation({1, 0, 1});
    ExpectVec(q * Forward, Normalized(Vec3{1, 0, 1}));
    ExpectVec(q * Up, Up);
    // A zero vector has no direction, and the answer is the identity rotation.
    EXPECT_EQ(LookRotation({0, 0, 0}), Identity);
}

TEST(Mathf, ScalarRules) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.5f), -1.0f);
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(-2.5f), -2);
    // The shorter way round is taken, so 350 to 10 is +20 and not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    // Lerp clamps the factor 2 to 1, while the unclamped form goes on to 20.
    EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 2), 20);
}

TEST(Mathf, RotateTowardsNeverOvershootsAndLandsExactly) {
    Quat from = Identity, to = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(RotateTowards(from, to, 30), from), 30, 1e-2);
    // The step of 120 exceeds the 90 degrees left, so the target itself is returned without
    // rounding error.
    EXPECT_EQ(RotateTowards(from, to, 120), to);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    Vec3 vel{0, 0, 0}, pos{0, 0, 0};
    // The velocity is carried from call to call; 200 frames are about 3.3 s, or 11 times the
    // smoothing time.
    for (int i = 0; i < 200; ++i) {
        pos = SmoothDamp(pos, {10, 0, 0}, vel, 0.3f, 1.0f / 60);
        EXPECT_LE(pos.x, 10.0001f);
    }
    EXPECT_NEAR(pos.x, 10, 1e-2);
}

TEST(Mathf, HtmlColours) {
    Color c;
    ASSERT_TRUE(ParseHtmlColor("#FF000080", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(ParseHtmlColor("#GG0000", c));
    EXPECT_FALSE(ParseHtmlColor("FF0000", c));
    // The green value 0.5 * 255 = 127.5 is rounded up to 128, written as 80.
    EXPECT_EQ(ToHtmlStringRGBA({1, 0.5f, 0, 1}), "FF8000FF");
}

TEST(Random, RangesFollowTheirEndRules) {
    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range excludes its upper end, whereas the float range below may return it.
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
        sawLow |= v == 0;
        ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f);
        ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-4);
    }
    EXPECT_TRUE(sawLow);
    // An empty or reversed range yields its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextBits(), b.NextBits());
}
