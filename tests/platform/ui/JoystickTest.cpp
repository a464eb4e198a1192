#include "UiFixture.h"

#include "platform/input/Key.h"
#include "platform/ui/Joystick.h"

using namespace uitest;

namespace {

TEST(JoystickDeflection, StaysInTheUnitDiscAndReadsZeroInsideTheDeadZone) {
    const struct {
        Vec2 offset;
        float radius, deadZone;
        Vec2 expect;
    } cases[] = {
        {{0, 0}, 100, 0.1f, {0, 0}},        {{9, 0}, 100, 0.1f, {0, 0}}, // inside the dead zone
        {{-10, 0}, 100, 0.1f, {0, 0}},                                   // on its edge
        {{0, -55}, 100, 0.1f, {0, -0.5f}},  // rescaled past the dead zone
        {{100, 0}, 100, 0.1f, {1, 0}},      // the rim is full deflection
        {{300, 0}, 100, 0.1f, {1, 0}},      // beyond it stays on the rim
        {{300, 400}, 100, 0, {0.6f, 0.8f}}, // direction kept, length 1
        {{30, 40}, 100, 0, {0.3f, 0.4f}},   {{50, 50}, 0, 0.1f, {0, 0}}, // no radius: no deflection
        {{50, 0}, 100, 5, {0.0f, 0}}, // a dead zone above 1 is capped below the rim
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.offset.x << "," << c.offset.y << " r" << c.radius << " dz" << c.deadZone);
        Vec2 v = Joystick::Deflection(c.offset, c.radius, c.deadZone);
        EXPECT_NEAR(v.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expect.y, 1e-5f);
        EXPECT_LE(glm::length(v), 1 + 1e-6f);
    }
}

class JoystickTest : public UiFixture {
protected:
    Joystick& stick = Element("Stick", MakeCanvas(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                          .Object()
                          .AddComponent<Joystick>();
};

TEST_F(JoystickTest, FollowsTheFingerFromWhereThePressLanded) {
    // 150 units of full deflection are 75 px on a 540x960 screen.
    Down({100, 200});
    EXPECT_TRUE(stick.IsPressed());
    EXPECT_EQ(stick.Value(), Vec2(0, 0));
    Move({100 + 75, 200});
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-5f);
    Move({100, 200 - 300});
    EXPECT_NEAR(stick.Vertical(), -1, 1e-5f);
    EXPECT_NEAR(stick.Horizontal(), 0, 1e-5f);
    Up({100, -100});
    EXPECT_EQ(stick.Value(), Vec2(0, 0));
}

TEST_F(JoystickTest, PassesTheKeyboardThroughWhileNotHeld) {
    input.SetKey(Key::D, true);
    input.SetKey(Key::W, true);
    engine.Frame(Frame);
    // A diagonal is no faster than a straight line.
    EXPECT_NEAR(glm::length(stick.Value()), 1, 1e-5f);
    EXPECT_GT(stick.Horizontal(), 0);
    Down({300, 300});
    EXPECT_EQ(stick.Value(), Vec2(0, 0)); // the finger wins while it is down
}

TEST_F(JoystickTest, LetsGoWhenTheAppIsPaused) {
    Down({100, 200});
    Move({200, 200});
    engine.RaisePause(true);
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_EQ(stick.Value(), Vec2(0, 0));
}

} // namespace
