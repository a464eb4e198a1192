/*
 * Checks the bank angle derived from a current and a wanted heading, on components built without
 * an engine or scene. Yaw measures the signed turn between the two, and GetAngle converts that
 * turn into a roll of the opposite sign.
 */
#include "player/ShipRotation.h"
#include "platform/math/Mathf.h"
#include "support/EconomyFixture.h"

using namespace game;
using namespace game::testing;
using platform::Vec3;
namespace math = platform::math;

namespace {

// Turns about the vertical axis, so a case states its turn in degrees and the second heading
// follows from it.
Vec3 Turned(const Vec3& from, float yawDegrees) {
    return math::Euler(0, yawDegrees, 0) * from;
}

TEST(ShipRotation, BankIsNegativeForRightTurnsAndFullFromTheMaxAngle) {
    ShipRotation rotation;
    SetField(rotation, "_angle", 30.0f);
    SetField(rotation, "_minAngle", 5.0f);
    SetField(rotation, "_maxAngle", 45.0f);
    SetField(rotation, "_angleLerpSpeed", 0.5f);
    // Worked example for 25 degrees: (25 - 5) / (45 - 5) = 0.5 of the full 30, times lerp speed
    // 0.5, gives 7.5, negative to the right. The heading (-1, 0, -1) also shows that the input
    // need not have unit length.
    const struct {
        Vec3 current;
        float turn; // degrees, positive to the right seen from above
        float roll;
    } cases[] = {
        {{0, 0, 1}, 3, 0},      {{0, 0, 1}, 5, 0},      // below and at the min angle: no bank
        {{0, 0, 1}, 25, -7.5f}, {{0, 0, 1}, -25, 7.5f}, // half way
        {{0, 0, 1}, 45, -15},   {{0, 0, 1}, -45, 15},   // at the max angle: full × lerp speed
        {{0, 0, 1}, 120, -15},  {{0, 0, 1}, -170, 15},  // beyond it
        {{1, 0, 0}, -90, 15},   {{-1, 0, -1}, 60, -15}, // other headings
        {{0, 0, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "turn " << c.turn);
        EXPECT_NEAR(ShipRotation::Yaw(c.current, Turned(c.current, c.turn)), c.turn, 1e-3);
        EXPECT_NEAR(rotation.GetAngle(c.current, Turned(c.current, c.turn)), c.roll, 1e-3);
    }
}

TEST(ShipRotation, LerpSpeedIsClampedToOne) {
    ShipRotation rotation;
    SetField(rotation, "_angle", 20.0f);
    SetField(rotation, "_minAngle", 0.0f);
    SetField(rotation, "_maxAngle", 10.0f);
    SetField(rotation, "_angleLerpSpeed", 3.0f);
    // The turn is past the max angle, so the full 20 applies; an unclamped lerp speed of 3 would
    // give -60.
    EXPECT_NEAR(rotation.GetAngle({0, 0, 1}, Turned({0, 0, 1}, 30)), -20, 1e-3);
}

} // namespace
