/*
 * Runs one physics step at a time and compares the resulting position, rotation, velocity and spin
 * with values worked out by hand. The expected numbers imply a step of 0.02 s: 10 units/s moves a
 * body 0.2. Table-driven tests that step a body build a new Engine with a PhysicsWorld for each
 * row, so no pose or velocity leaks between rows; the others use the fixture's engine with Body
 * and StepOnce. Render poses are queried after a step, because they are blended from what the step
 * left behind.
 */
#include "PhysicsFixture.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <limits>

using namespace physics_test;

namespace {
class RigidbodyTest : public PhysicsFixture {};
using C = RigidbodyConstraints;
} // namespace

TEST_F(RigidbodyTest, FreezeFlagsHoldTheirAxes) {
    struct Case {
        // Expected values follow from one step of 0.02 s: velocity (10, 20, 30) gives a move of
        // (0.2, 0.4, 0.6), and a frozen axis contributes 0.
        RigidbodyConstraints constraints;
        Vec3 expectedMove; // after one step at velocity (10, 20, 30)
        Vec3 expectedSpin; // angular velocity kept of (1, 2, 3) rad/s, before drag
    };
    const Case cases[] = {
        {C::None, {0.2f, 0.4f, 0.6f}, {1, 2, 3}},
        {C::FreezePositionY, {0.2f, 0, 0.6f}, {1, 2, 3}},
        {C::FreezePositionX | C::FreezePositionZ, {0, 0.4f, 0}, {1, 2, 3}},
        {C::FreezePositionY | C::FreezeRotation, {0.2f, 0, 0.6f}, {0, 0, 0}},
        {C::FreezePosition, {0, 0, 0}, {1, 2, 3}},
        {C::FreezeRotationY, {0.2f, 0.4f, 0.6f}, {1, 0, 3}},
        {C::FreezeAll, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Engine e;
        e.AddModule<PhysicsWorld>();
        auto& o = e.CreateObject("Body");
        auto& body = o.AddComponent<Rigidbody>();
        // Zero drag leaves the spin on the free axes exactly as set; any damping would show up in
        // the comparison.
        body.SetAngularDrag(0);
        body.SetConstraints(c.constraints);
        body.SetVelocity({10, 20, 30});
        body.SetAngularVelocity({1, 2, 3});
        e.Frame(Step);
        // The body starts at the origin, so its position after the step is also its displacement.
        const Vec3 p = o.GetTransform().Position();
        EXPECT_NEAR(glm::distance(p, c.expectedMove), 0, 1e-5f) << uint32_t(c.constraints);
        EXPECT_NEAR(glm::distance(body.AngularVelocity(), c.expectedSpin), 0, 1e-5f)
            << uint32_t(c.constraints);
        // With all spin frozen the rotation must still be the exact identity (w comes first), so
        // no tolerance is used.
        if (c.expectedSpin == Vec3(0)) {
            EXPECT_EQ(o.GetTransform().Rotation(), Quat(1, 0, 0, 0)) << uint32_t(c.constraints);
        }
    }
}

// A spinning body frozen in place keeps its world spin when its parent is turned by hand
// between steps: the turn must not be undone by what was known of the parent before it.
TEST_F(RigidbodyTest, AFrozenSpinnerKeepsItsWorldSpinUnderATurnedParent) {
    auto& holder = engine.CreateObject("Holder");
    auto& o = engine.CreateObject("Crystal", &holder);
    // The offset makes a parent turn matter: 90 degrees about x leaves the child on its axis,
    // while 45 about z swings it to a new world place.
    o.GetTransform().SetLocalPosition({3, 0, 0});
    auto& body = Body(o);
    body.SetConstraints(C::FreezePosition);
    body.SetAngularDrag(0);
    body.SetAngularVelocity({0, 5, 0}); // 0.1 rad per step about world +y
    const Quat spin = glm::angleAxis(0.1f, Vec3(0, 1, 0));
    for (const Vec3 parentTurn : {Vec3(0, 0, 0), Vec3(90, 0, 0), Vec3(0, 0, 45)}) {
        // The sum tells the rows apart in a failure message: 0, 90 or 45.
        SCOPED_TRACE(parentTurn.x + parentTurn.z);
        holder.GetTransform().SetEulerAngles(parentTurn);
        // Read after the parent has turned and before the step, so the baseline includes the turn
        // and the step alone is judged.
        const Vec3 place = o.GetTransform().Position();
        const Quat before = o.GetTransform().Rotation();
        // At the default mass of 1 this would give 100 * 0.02 = 2 units/s; the position freeze has
        // to absorb it entirely.
        body.AddForce({100, 0, 0});
        StepOnce();
        const Quat after = o.GetTransform().Rotation();
        // Multiplying spin on the left turns about the world axis. The absolute value is needed
        // because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(after, spin * before)), 1, 1e-5f);
        EXPECT_EQ(o.GetTransform().Position(), place);
        EXPECT_EQ(body.Velocity(), Vec3(0));
    }
}

TEST_F(RigidbodyTest, RenderPoseFollowsTheInterpolationMode) {
    // The step goes from x 0 to 0.2. Interpolate blends between those two, so alpha 0.5 gives 0.1;
    // Extrapolate runs on past the newer one, 0.2 + 0.5 * 0.2 = 0.3; None ignores alpha.
    struct Case {
        RigidbodyInterpolation mode;
        float alpha;
        float expectedX; // body at x 0 moving 10/s: after one step at 0.2
    };
    const Case cases[] = {
        {RigidbodyInterpolation::None, 0.5f, 0.2f},
        {RigidbodyInterpolation::Interpolate, 0.0f, 0.0f},
        {RigidbodyInterpolation::Interpolate, 0.5f, 0.1f},
        {RigidbodyInterpolation::Interpolate, 1.0f, 0.2f},
        {RigidbodyInterpolation::Interpolate, 7.0f, 0.2f}, // alpha clamped
        {RigidbodyInterpolation::Extrapolate, 0.5f, 0.3f},
    };
    for (const Case& c : cases) {
        Engine e;
        e.AddModule<PhysicsWorld>();
        auto& o = e.CreateObject("Body");
        auto& body = o.AddComponent<Rigidbody>();
        body.SetInterpolation(c.mode);
        body.SetVelocity({10, 0, 0});
        e.Frame(Step);
        // The transform holds the simulated position in every mode; the mode affects the render
        // pose alone.
        EXPECT_NEAR(o.GetTransform().Position().x, 0.2f, 1e-6f);
        EXPECT_NEAR(body.RenderPosition(c.alpha).x, c.expectedX, 1e-5f)
            << int(c.mode) << " alpha " << c.alpha;
    }
}

TEST_F(RigidbodyTest, RenderRotationBlendsAndExtrapolatesTheSpin) {
    auto& o = engine.CreateObject("Body");
    auto& body = Body(o);
    body.SetAngularDrag(0);
    body.SetAngularVelocity({0, 5, 0}); // 0.1 rad per step about +y
    StepOnce();
    const float stepAngle = math::EulerAngles(o.GetTransform().Rotation()).y;
    EXPECT_NEAR(stepAngle, 0.1f * math::Rad2Deg, 1e-3f);
    // Changing the mode without another step makes both modes work from the same pair of poses:
    // 5.73 degrees becomes about 2.86 at half way and 8.59 when extrapolated.
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    EXPECT_NEAR(math::EulerAngles(body.RenderRotation(0.5f)).y, stepAngle / 2, 1e-3f);
    body.SetInterpolation(RigidbodyInterpolation::Extrapolate);
    EXPECT_NEAR(math::EulerAngles(body.RenderRotation(0.5f)).y, stepAngle * 1.5f, 1e-3f);
}

TEST_F(RigidbodyTest, RenderPoseOfATeleportedBodyIsWhereItWasPut) {
    auto& o = engine.CreateObject("Body");
    auto& body = Body(o);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    body.SetVelocity({10, 0, 0});
    StepOnce();
    // The last step went from 0 to 0.2, so a blend of those poses would draw the body near 0. The
    // new place must show at once, without a step in between.
    o.GetTransform().SetPosition({50, 0, 0});
    EXPECT_EQ(body.RenderPosition(0.5f), Vec3(50, 0, 0));
    body.SetPosition({60, 0, 0});
    StepOnce(); // no smear from 50 or 60 across the jump
    // Alpha 0 gives the pose before the step, which has to be the new 60 and not 50; alpha 1 adds
    // the 0.2 moved at 10 units/s.
    EXPECT_NEAR(body.RenderPosition(0).x, 60.0f, 1e-4f);
    EXPECT_NEAR(body.RenderPosition(1).x, 60.2f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesOnlyWhereItIsPut) {
    auto& o = engine.CreateObject("Gate");
    auto& body = Body(o);
    body.SetKinematic(true);
    body.SetVelocity({10, 0, 0});
    // Neither the velocity nor the impulse may move a kinematic body, so the position is compared
    // exactly with the origin.
    body.AddForce({100, 0, 0}, ForceMode::Impulse);
    StepOnce();
    EXPECT_EQ(o.GetTransform().Position(), Vec3(0, 0, 0));
    body.MovePosition({0, 3, 0});
    body.MoveRotation(math::Euler(0, 90, 0));
    EXPECT_EQ(o.GetTransform().Position(), Vec3(0, 0, 0)); // applied by the step
    // A single step reaches both targets in full, however far away they are.
    StepOnce();
    EXPECT_EQ(o.GetTransform().Position(), Vec3(0, 3, 0));
    EXPECT_NEAR(math::EulerAngles(o.GetTransform().Rotation()).y, 90, 1e-3f);
}

TEST_F(RigidbodyTest, ForcesTorquesAndDrag) {
    struct Case {
        const char* name;
        void (*apply)(Rigidbody&);
        Vec3 velocity, angularVelocity; // after one step, mass 2
    };
    const Case cases[] = {
        {"impulse",
         [](Rigidbody& b) {
             // An impulse is divided by mass: 4 / 2 = 2.
             b.AddForce({4, 0, 0}, ForceMode::Impulse);
         },
         {2, 0, 0},
         {}},
        {"force",
         [](Rigidbody& b) {
             // The default mode is a continuous force, scaled by step and mass: 100 * 0.02 / 2 =
             // 1.
             b.AddForce({100, 0, 0});
         },
         {1, 0, 0},
         {}},
        {"velocity change",
         [](Rigidbody& b) {
             // Mass plays no part here, so the change arrives as 3.
             b.AddForce({0, 0, 3}, ForceMode::VelocityChange);
         },
         {0, 0, 3},
         {}},
        {"torque impulse",
         [](Rigidbody& b) {
             b.AddTorque({0, 4, 0}, ForceMode::Impulse);
         },
         {},
         {0, 2, 0}},
        {"torque capped",
         [](Rigidbody& b) {
             // Uncapped this would be 100 / 2 = 50 rad/s; the spin is limited to 7.
             b.AddTorque({0, 100, 0}, ForceMode::Impulse);
         },
         {},
         {0, 7, 0}},
        {"drag",
         [](Rigidbody& b) {
             // Drag acts linearly: 5 * (1 - 10 * 0.02) = 4. Exponential decay would give about
             // 4.09 and fail the tolerance.
             b.SetDrag(10), b.SetVelocity({5, 0, 0});
         },
         {4, 0, 0},
         {}},
    };
    for (const Case& c : cases) {
        Engine e;
        e.AddModule<PhysicsWorld>();
        auto& body = e.CreateObject("Body").AddComponent<Rigidbody>();
        body.SetMass(2);
        body.SetAngularDrag(0);
        c.apply(body);
        e.Frame(Step);
        EXPECT_NEAR(glm::distance(body.Velocity(), c.velocity), 0, 1e-5f) << c.name;
        EXPECT_NEAR(glm::distance(body.AngularVelocity(), c.angularVelocity), 0, 1e-5f) << c.name;
    }
}

TEST_F(RigidbodyTest, BadMassIsRefused) {
    // Quiet mode is set on the Log class, not on an instance, so it must be switched back below.
    // The checks are EXPECT, which do not return early and skip that.
    platform::Log::SetQuiet(true);
    auto& body = Body(engine.CreateObject("Body"));
    // NaN compares false with everything, so a check written as mass <= 0 would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        body.SetMass(bad);
        EXPECT_EQ(body.Mass(), 1.0f);
    }
    platform::Log::SetQuiet(false);
}
