/*
 * Checks the strength envelope and noise of a single shake, then the component that adds running
 * shakes to a scene object's local position. The first two tests step an instance by hand with no
 * engine. The fixture tests start shakes on the component, let engine frames advance them, and
 * read the result from the offsets and the holder's transform.
 */
#include "platform/services/CameraShaker.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/services/CameraShakeInstance.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace platform {
namespace {

// One Step call: the seconds to advance, then the strength and finished flag that must hold right
// after it.
struct ShakeStep {
    float dt;
    float strength;
    bool finished;
};

TEST(CameraShakeInstance, StrengthRampsInHoldsAndFadesOut) {
    struct Case {
        const char* name;
        float fadeIn;
        float fadeOut;           // < 0: sustained
        float fadeOutAfterSteps; // StartFadeOut time applied after the listed steps, < 0 none
        std::vector<ShakeStep> steps;
        std::vector<ShakeStep> afterFadeOut;
    };
    const Case cases[] = {
        {"one-shot fades out once it reaches full strength",
         0.5f,
         1,
         -1,
         {{0.25f, 0.5f, false}, {0.25f, 1, false}, {0.5f, 0.5f, false}, {0.5f, 0, true}},
         {}},
        {"one-shot without fade-in starts at full strength",
         0,
         0.4f,
         -1,
         {{0.2f, 1, false}, {0.2f, 0.5f, false}, {0.2f, 0, true}},
         {}},
        {"one-shot without fade-out ends as it peaks",
         0.2f,
         0,
         -1,
         {{0.1f, 0.5f, false}, {0.1f, 0, true}},
         {}},
        {"sustained holds until faded out",
         0.2f,
         -1,
         0.5f,
         {{0.1f, 0.5f, false}, {0.1f, 1, false}, {5, 1, false}},
         {{0.25f, 0.5f, false}, {0.25f, 0, true}}},
        {"sustained faded out with 0 ends at once",
         0.2f,
         -1,
         0,
         {{0.2f, 1, false}},
         {{0.1f, 0, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraShakeInstance shake(1, 2, 10, c.fadeIn, c.fadeOut, 42);
        EXPECT_EQ(shake.IsSustained(), c.fadeOut < 0);
        // Both runs step the same shake, so the rows after the fade-out continue from the strength
        // the first run left.
        auto run = [&](const std::vector<ShakeStep>& steps) {
            for (size_t i = 0; i < steps.size(); ++i) {
                SCOPED_TRACE(i);
                Vec3 offset = shake.Step(steps[i].dt);
                EXPECT_NEAR(shake.Strength(), steps[i].strength, 1e-5);
                EXPECT_EQ(shake.IsFinished(), steps[i].finished);
                // The noise stays within magnitude x strength on every axis.
                float bound = 2 * shake.Strength() + 1e-5f;
                EXPECT_LE(std::abs(offset.x), bound);
                EXPECT_LE(std::abs(offset.y), bound);
                EXPECT_LE(std::abs(offset.z), bound);
            }
        };
        run(c.steps);
        // Zero is a real fade time, used by the last row to end the shake on its next step, so
        // only a negative value skips this.
        if (c.fadeOutAfterSteps >= 0) {
            shake.StartFadeOut(c.fadeOutAfterSteps);
            run(c.afterFadeOut);
        }
        EXPECT_EQ(shake.Step(0.1f), Vec3(0)); // a finished shake is still
    }
}

// Magnitude and seed are the same for both calls, and a sustained shake without fade-in stays at
// full strength, so only roughness can change the length of the path.
TEST(CameraShakeInstance, RougherShakesMoveFaster) {
    auto travel = [](float roughness) {
        CameraShakeInstance shake(1, 1, roughness, 0, -1, 9);
        // The first sample is the starting point, which keeps the jump away from zero out of the
        // sum.
        Vec3 last = shake.Step(0.01f);
        float path = 0;
        for (int i = 0; i < 200; ++i) {
            Vec3 p = shake.Step(0.01f);
            path += glm::length(p - last);
            last = p;
        }
        return path;
    };
    EXPECT_GT(travel(20), 2 * travel(2));
    EXPECT_GT(travel(2), 0);
}

class CameraShakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>(Seed);
        holder = &engine->CreateObject("ShakeHolder");
        holder->GetTransform().SetLocalPosition(Rest);
        shaker = &holder->AddComponent<CameraShaker>();
    }
    // The engine goes first, while the static state it ran with is still there. The raw holder and
    // shaker pointers must not be used after that.
    void TearDown() override {
        engine.reset();
        StaticState::ResetAll();
        Log::SetQuiet(false);
    }

    static constexpr uint64_t Seed = 11;
    // Not the origin, so a shaker that reset the position to zero would fail the checks against
    // it.
    const Vec3 Rest{1, 2, 3};
    std::unique_ptr<Engine> engine;
    SceneObject* holder = nullptr;
    CameraShaker* shaker = nullptr;
};

TEST_F(CameraShakerTest, OffsetIsTheSumOfEveryRunningShakeOnTopOfTheRestPose) {
    // The shaker seeds each shake from the engine's generator, in start order.
    Random mirror(Seed);
    // The draws must come in the order the shakes are started below. An extra draw from the
    // engine's generator before them would give both mirrors the wrong seeds.
    auto seedA = static_cast<uint32_t>(mirror.NextBits());
    auto seedB = static_cast<uint32_t>(mirror.NextBits());
    CameraShakeInstance a(1, 2, 10, 0.1f, 0.3f, seedA);
    CameraShakeInstance b(2, 1, 5, 0.2f, -1, seedB);
    shaker->ShakeOnce(2, 10, 0.1f, 0.3f);
    ShakeHandle held = shaker->StartShake(1, 5, 0.2f);
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 60; ++frame) {
        engine->Frame(dt);
        // Rotation takes the plain sum and position 0.15 of it. The one-shot mirror returns zero
        // once finished, so it can still be stepped for the whole second.
        Vec3 sum = a.Step(dt) + b.Step(dt);
        SCOPED_TRACE(frame);
        ASSERT_LT(glm::distance(shaker->PositionOffset(), sum * 0.15f), 1e-5f);
        ASSERT_LT(glm::distance(shaker->RotationOffset(), sum), 1e-4f);
        ASSERT_LT(glm::distance(holder->GetTransform().LocalPosition(), Rest + sum * 0.15f), 1e-5f);
    }
    EXPECT_EQ(shaker->ActiveShakes(), 1u); // the one-shot is over after 0.4 s
    EXPECT_TRUE(shaker->IsShaking(held));

    shaker->StartFadeOut(held, 0.25f);
    // 0.3 s outlasts the 0.25 s fade, so the last shake has ended and its offset must be gone from
    // the holder.
    engine->RunFor(0.3f, dt);
    EXPECT_EQ(shaker->ActiveShakes(), 0u);
    EXPECT_FALSE(shaker->IsShaking(held));
    EXPECT_LT(glm::distance(holder->GetTransform().LocalPosition(), Rest), 1e-5f);
    EXPECT_LT(glm::length(shaker->RotationOffset()), 1e-6f);
}

// The outside move is added to the already shaken position, so the shaker has to take out just its
// own last offset. Putting back a rest position stored at the start would lose the 5 units.
TEST_F(CameraShakerTest, RestPoseMovedByOthersIsKept) {
    shaker->StartShake(1, 10, 0);
    engine->Frame(1.0f / 60);
    // Something else moves the holder while it shakes: the move stays, the shake rides on it.
    holder->GetTransform().SetLocalPosition(holder->GetTransform().LocalPosition() + Vec3(0, 5, 0));
    engine->Frame(1.0f / 60);
    EXPECT_LT(glm::distance(holder->GetTransform().LocalPosition(),
                            Rest + Vec3(0, 5, 0) + shaker->PositionOffset()),
              1e-5f);
}

// The shake lasts 0.1 + 0.1 s and the run 0.5 s. On scaled time it would not advance at all and
// would still be active.
TEST_F(CameraShakerTest, ShakesRunOnRealTimeWhileTheGameIsFrozen) {
    engine->GetTime().SetTimeScale(0);
    shaker->ShakeOnce(1, 10, 0.1f, 0.1f);
    engine->RunFor(0.5f);
    EXPECT_EQ(shaker->ActiveShakes(), 0u);
}

TEST_F(CameraShakerTest, UnknownHandlesAreIgnoredAndDisablingRestoresTheRestPose) {
    ShakeHandle held = shaker->StartShake(3, 10, 0);
    // A fade time of 0 would end a shake at once if either handle matched one, so the held shake
    // still running below shows that neither did.
    shaker->StartFadeOut(ShakeHandle{}, 0);
    shaker->StartFadeOut(ShakeHandle{999}, 0);
    EXPECT_FALSE(shaker->IsShaking(ShakeHandle{999}));
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(shaker->IsShaking(held));
    // Makes sure there is an offset to undo. No frame runs after the disabling, so that call
    // itself must restore the position.
    ASSERT_GT(glm::length(shaker->PositionOffset()), 0);
    shaker->SetEnabled(false);
    EXPECT_LT(glm::distance(holder->GetTransform().LocalPosition(), Rest), 1e-5f);
}

} // namespace
} // namespace platform
