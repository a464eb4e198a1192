/*
 * Checks where the camera rig places itself, how it glides to a new target, and how zoom shows up
 * in the offset, the field of view and the fog. The position aimed at is the target's position
 * plus the camera offset times the multipliers in force, and the expected values are worked out in
 * the tests. The rig takes up the ship at creation if one exists, otherwise in a later frame, so
 * the order of building ship and rig is part of what is tested. Tests that loop over cases run
 * SetUp and TearDown per case to start from a fresh engine.
 */
#include "player/CameraFollow.h"
#include "feedback/ReducedMotion.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "player/CameraMultiplier.h"
#include "player/PlayerFixture.h"

using namespace game;
using namespace game::testing;
using platform::Key;
using platform::Vec3;
namespace math = platform::math;

namespace {

// Rig position relative to its target while all multipliers are 1. A multiplier scales the whole
// vector, so 1.4 gives (0, 14, -7).
const Vec3 Offset{0, 10, -5};

class CameraFollowTest : public PlayerTest {
protected:
    // The settings that differ between tests; Rig() fixes the rest. Speeds 2 to 10 map to a zoom
    // of 1 to 1.4, and multipliers 1 to 3 map to a fog start of 30 to 90.
    struct RigSetup {
        bool useFov = false;
        float lerp = 1;
        float followDelay = 0.1f;
        float gateFollowDelay = 0.5f;
        float lastGateFollowDelay = 1;
        float gateFov = 1.5f;
        float gateMultiplier = 3;
    };

    // Builds the rig with the camera on a child object and points `camera` at it. The fields must
    // be set before FinishBuild, because the rig is expected in place, offset included, as soon as
    // this returns and before any frame runs.
    CameraFollow& Rig(const RigSetup& s) {
        auto& rig = engine->CreateObject("CameraRig", nullptr, false);
        auto& view = engine->CreateObject("Camera", &rig);
        camera = &view.AddComponent<platform::Camera>();
        camera->SetFieldOfView(50);
        auto& follow = rig.AddComponent<CameraFollow>();
        SetField(follow, "cameraOffset", Offset);
        SetField(follow, "followDelay", s.followDelay);
        SetField(follow, "_lerp", s.lerp);
        SetField(follow, "_minVelocity", 2.0f);
        SetField(follow, "_maxVelocity", 10.0f);
        SetField(follow, "_minMultiplierFOV", 1.0f);
        SetField(follow, "_maxMultiplierFOV", 1.4f);
        SetField(follow, "_lerpFOV", 1.0f);
        SetField(follow, "_minFog", 30.0f);
        SetField(follow, "_maxFog", 90.0f);
        SetField(follow, "_minMultiplier", 1.0f);
        SetField(follow, "_maxMultiplier", 3.0f);
        SetField(follow, "_useMultiplierFOV", s.useFov);
        SetField(follow, "_gateFOV", s.gateFov);
        SetField(follow, "_gateMultiplier", s.gateMultiplier);
        SetField(follow, "_gateFollowDelay", s.gateFollowDelay);
        SetField(follow, "_lastGateFollowDelay", s.lastGateFollowDelay);
        engine->FinishBuild(rig);
        return follow;
    }

    /// The published smooth-damp, stepped by hand for `frames` frames of `dt`.
    static Vec3 Damped(Vec3 current, const Vec3& target, float smoothTime, float dt, int frames) {
        // Starts at rest, so it matches the rig only from the moment a new target is set. With
        // smoothTime 0.1 and dt 1/60, omega is 20, x is 0.333 and e is about 0.717; the first step
        // leaves 1.333 × 0.717 = 0.956 of the distance, and later steps gain speed from the
        // velocity carried over.
        Vec3 velocity{0, 0, 0};
        for (int i = 0; i < frames; ++i) {
            const float omega = 2 / smoothTime;
            const float x = omega * dt;
            const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
            const Vec3 c = current - target;
            const Vec3 k = (velocity + omega * c) * dt;
            velocity = (velocity - omega * k) * e;
            current = target + (c + k) * e;
        }
        return current;
    }

    // Camera of the rig built last; the engine's object owns it, so it must not be used after the
    // engine is replaced.
    platform::Camera* camera = nullptr;
};

TEST_F(CameraFollowTest, PlacedAtTheShipWhenCreated) {
    PlayerController& ship = Ship({});
    ship.GetTransform().SetPosition(Vec3{3, 0, 4});
    CameraFollow& rig = Rig({});
    EXPECT_EQ(CameraFollow::Instance(), &rig);
    EXPECT_TRUE(rig.FollowsShip());
    EXPECT_EQ(rig.GetTransform().Position(), Vec3(3, 0, 4) + Offset);
}

// One frame must put the rig exactly on the ship. A damped step would leave it short, so a newly
// found ship is joined by a jump.
TEST_F(CameraFollowTest, ShipBuiltAfterTheRigIsJoinedAtOnce) {
    CameraFollow& rig = Rig({});
    EXPECT_EQ(rig.Target(), nullptr);
    PlayerController& ship = Ship({});
    ship.GetTransform().SetPosition(Vec3{-6, 0, 9});
    Frames(1);
    EXPECT_TRUE(rig.FollowsShip());
    EXPECT_EQ(rig.GetTransform().Position(), Vec3(-6, 0, 9) + Offset);
}

TEST_F(CameraFollowTest, SmoothDampStepsWithTheTargetsSmoothingTime) {
    const float dt = 1.0f / 60.0f;
    const struct {
        const char* target;
        bool reducedMotion;
        float smoothTime;
    } cases[] = {{"ship", false, 0.1f},      {"gate", false, 0.5f},
                 {"last gate", false, 1.0f}, {"ship", true, 0.1f},       // following stays as it is
                 {"gate", true, 0.2f},       {"last gate", true, 0.4f}}; // 0.4 of the fly-over
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.reducedMotion ? ", reduced motion" : ""));
        // Called by hand because the framework runs it only once per test, while each case needs
        // its own engine, ship and rig. The TearDown at the end of the loop body is its
        // counterpart.
        SetUp();
        ReducedMotion::Set(*store, c.reducedMotion);
        Ship({});
        CameraFollow& rig =
            Rig({.followDelay = 0.1f, .gateFollowDelay = 0.5f, .lastGateFollowDelay = 1});
        // Factor on the gate smoothing times under reduced motion: 0.5 × 0.4 = 0.2 and 1 × 0.4 =
        // 0.4. The ship's 0.1 is left alone.
        SetField(rig, "_reducedMotionTime", 0.4f);
        auto& gate = engine->CreateObject("Gate");
        gate.GetTransform().SetPosition(Vec3{20, 0, 0});
        Vec3 goal = Vec3{0, 0, 0} + Offset;
        const std::string target = c.target;
        if (target == "ship") {
            PlayerController::Instance()->GetTransform().SetPosition(Vec3{8, 0, -2});
            goal = Vec3{8, 0, -2} + Offset;
        } else {
            // The last argument is false, so the rig glides to the gate instead of jumping there,
            // and the steps can be compared.
            rig.SetTarget(&gate.GetTransform(), target == "last gate", false);
            goal = Vec3{20, 0, 0} + Offset * 3.0f * 1.5f; // gate multiplier × gate zoom
        }
        const Vec3 start = rig.GetTransform().Position();
        int done = 0;
        // Runs 1, 1 and 8 more frames, while the expected position is computed afresh from the
        // start for 1, 2 and 10 frames. An error in the velocity carried between frames therefore
        // shows from the second check on.
        for (int n : {1, 2, 10}) {
            Frames(n - done, dt);
            done = n;
            const Vec3 expected = Damped(start, goal, c.smoothTime, dt, n);
            EXPECT_NEAR(math::Distance(rig.GetTransform().Position(), expected), 0, 1e-3) << n;
        }
        TearDown();
    }
}

// The factor counts only when a rig exists and reduced motion is on: 2 × 0.25 = 0.5. In the other
// two situations the time comes back unchanged.
TEST_F(CameraFollowTest, FlyOverStepsShortenOnlyUnderReducedMotion) {
    EXPECT_FLOAT_EQ(CameraFollow::FlyOverTime(2), 2); // no rig: nothing to shorten
    Ship({});
    CameraFollow& rig = Rig({});
    SetField(rig, "_reducedMotionTime", 0.25f);
    EXPECT_FLOAT_EQ(CameraFollow::FlyOverTime(2), 2);
    ReducedMotion::Set(*store, true);
    EXPECT_FLOAT_EQ(CameraFollow::FlyOverTime(2), 0.5f);
}

TEST_F(CameraFollowTest, ZoneMultiplierIsApproachedInUnscaledTime) {
    Ship({});
    CameraFollow& rig = Rig({.lerp = 1});
    engine->GetTime().SetTimeScale(0); // paused: the zone zoom still moves
    engine->CreateObject("Zone").AddComponent<CameraMultiplier>();
    auto& zone = *engine->FindObjectOfType<CameraMultiplier>();
    SetField(zone, "_multiplier", 2.0f);
    // The zone was already enabled when its multiplier was set, so it is switched off and on again
    // to publish the value 2.
    zone.SetEnabled(false);
    zone.SetEnabled(true);
    EXPECT_EQ(CameraFollow::Multiplier(), 2);
    // The shared multiplier is 2 at once, but the rig closes only lerp × dt = 0.1 of the gap per
    // frame: 1.1, 1.19, 1.271 and so on.
    float expected = 1;
    for (int i = 0; i < 5; ++i) {
        Frames(1, 0.1f);
        expected += (2 - expected) * 0.1f;
        EXPECT_NEAR(rig.CurrentMultiplier(), expected, 1e-5);
    }
    // Nothing resets the multiplier when the zone's component is disabled.
    zone.SetEnabled(false);
    EXPECT_EQ(CameraFollow::Multiplier(), 2);
}

TEST_F(CameraFollowTest, SpeedZoomWidensTheViewOrMovesTheRigOut) {
    for (bool useFov : {true, false}) {
        SCOPED_TRACE(useFov);
        SetUp();
        PlayerController& ship = Ship({.speed = 12, .lerp = 1});
        CameraFollow& rig = Rig({.useFov = useFov});
        Hold(Key::D);
        Frames(3);
        ASSERT_NEAR(rigidbody->Velocity().x, 12, 1e-4); // above the max velocity: full zoom
        // Freeze the game; the camera settles in unscaled time.
        engine->GetTime().SetTimeScale(0);
        Frames(200, 0.1f);
        EXPECT_NEAR(rig.FovMultiplier(), 1.4f, 1e-4);
        const Vec3 offset = rig.GetTransform().Position() - ship.GetTransform().Position();
        // The same zoom of 1.4 goes to one place only: either the field of view becomes 70 degrees
        // and the offset stays, or the offset grows and the view stays at 50.
        if (useFov) {
            EXPECT_NEAR(math::Distance(offset, Offset), 0, 1e-3);
            EXPECT_NEAR(camera->FieldOfView(), 50 * 1.4f, 1e-3);
        } else {
            EXPECT_NEAR(math::Distance(offset, Offset * 1.4f), 0, 1e-3);
            EXPECT_EQ(camera->FieldOfView(), 50);
        }
        TearDown();
    }
}

// Held sideways the view narrows so the shorter side shows what it showed upright: the ship keeps
// its size against the shorter side (844 x 390 is a phone turned on its side).
TEST_F(CameraFollowTest, LandscapeNarrowsTheViewToWhatPortraitShowsAcross) {
    // What is visible at a given distance grows with the tangent of half the angle, not with the
    // angle itself, so the cases compare tangents.
    const auto tanHalf = [](float degrees) { return std::tan(math::Deg2Rad * degrees / 2); };
    struct Case {
        int width, height;
        float expectTanHalf; // of the vertical field of view, from a 50-degree portrait one
    };
    // Upright and square screens keep the 50 degrees. At 844 x 390 the tangent 0.466 shrinks by
    // 390/844 to 0.215, a view of about 24.3 degrees.
    for (const Case c :
         {Case{390, 844, tanHalf(50)}, Case{540, 540, tanHalf(50)},
          Case{844, 390, tanHalf(50) * 390 / 844}, Case{1280, 720, tanHalf(50) * 720 / 1280}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(tanHalf(CameraFollow::OrientedFieldOfView(50, c.width, c.height)),
                    c.expectTanHalf, 1e-5f);
    }
    // The rig applies it.
    engine->GetScreen().SetSize(844, 390);
    Ship({});
    Rig({});
    Frames(2);
    EXPECT_NEAR(camera->FieldOfView(), CameraFollow::OrientedFieldOfView(50, 844, 390), 1e-4f);
}

TEST_F(CameraFollowTest, GateJumpsAndResetReturnToTheShip) {
    for (bool useFov : {true, false}) {
        SCOPED_TRACE(useFov);
        SetUp();
        Ship({});
        CameraFollow& rig = Rig({.useFov = useFov, .gateFov = 1.5f, .gateMultiplier = 3});
        // With useFov the gate's zoom goes to the camera, so the offset is scaled by 3 alone;
        // without it, by 3 × 1.5 = 4.5.
        const float g = useFov ? 1.0f : 1.5f;
        auto& gate = engine->CreateObject("Gate");
        gate.GetTransform().SetPosition(Vec3{0, 0, 50});

        rig.SetTarget(&gate.GetTransform(), true, true);
        EXPECT_EQ(rig.GetTransform().Position(), Vec3(0, 0, 50) + Offset * 3.0f * g);
        EXPECT_TRUE(rig.LastGate());
        rig.SetTarget(&gate.GetTransform(), false, false); // false leaves the mark
        EXPECT_TRUE(rig.LastGate());

        // Replaces the target's position but keeps the gate's scaling of the offset, which is why
        // the same factors appear again.
        rig.SetPositionForce(Vec3{-10, 0, 0});
        EXPECT_EQ(rig.GetTransform().Position(), Vec3(-10, 0, 0) + Offset * 3.0f * g);

        // Clears the last-gate mark, which a SetTarget call with false does not.
        rig.ResetTarget();
        EXPECT_TRUE(rig.FollowsShip());
        EXPECT_FALSE(rig.LastGate());
        TearDown();
    }
}

TEST_F(CameraFollowTest, FogStartFollowsTheOffsetMultiplier) {
    auto& look = engine->CreateObject("Look").AddComponent<platform::RenderSettings>();
    Ship({});
    CameraFollow& rig = Rig({.lerp = 1, .gateMultiplier = 2});
    Frames(1);
    EXPECT_NEAR(look.FogStartDistance(), 30, 1e-4); // multiplier 1: the low end
    auto& gate = engine->CreateObject("Gate");
    // The gate multiplier counts in full on the next frame: (2 - 1) / (3 - 1) is half of the way
    // from 30 to 90. Easing it in would give only about 30.6, and including the gate zoom of 1.5
    // would give 90.
    rig.SetTarget(&gate.GetTransform(), false, false);
    Frames(1);
    EXPECT_NEAR(look.FogStartDistance(), 60, 1e-4); // gate multiplier 2: half way
}

} // namespace
