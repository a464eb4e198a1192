#include "mining/KeepLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace game {
namespace {

namespace math = platform::math;
using platform::Vec3;

// A mark under a tumbling, scaled crystal stays level at its offset below the crystal's centre,
// also when the crystal sits in a turned, scaled group.
TEST(KeepLevel, StaysLevelUnderATurningScaledParent) {
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "in a turned group" : "at the root");
        platform::Engine engine;
        platform::SceneObject* group = nullptr;
        if (grouped) {
            group = &engine.CreateObject("Group");
            group->GetTransform().SetPosition(Vec3{-3, 1, 5});
            group->GetTransform().SetEulerAngles(Vec3{20, 70, -15});
            group->GetTransform().SetLocalScale(Vec3{2, 2, 2});
        }
        auto& crystal = engine.CreateObject("Crystal", group);
        crystal.GetTransform().SetPosition(Vec3{4, 0, 2});
        crystal.GetTransform().SetLocalScale(Vec3{0.5f, 0.5f, 0.5f});
        auto& mark = engine.CreateObject("Mark", &crystal, false);
        mark.GetTransform().SetLocalPosition(Vec3{0, -1, 0});
        mark.AddComponent<KeepLevel>();
        engine.FinishBuild(mark);
        for (Vec3 euler : {Vec3{0, 0, 0}, Vec3{40, 10, 0}, Vec3{0, 90, 75}, Vec3{180, 0, 0}}) {
            SCOPED_TRACE(::testing::Message() << euler.x << " " << euler.y << " " << euler.z);
            crystal.GetTransform().SetEulerAngles(euler);
            engine.Frame(1.0f / 60);
            EXPECT_NEAR(math::Distance(mark.GetTransform().Position(), Vec3{4, -0.5f, 2}), 0, 1e-4);
            const platform::Quat q = mark.GetTransform().Rotation();
            EXPECT_NEAR(std::fabs(q.w), 1, 1e-4); // no rotation in the world
        }
    }
}

} // namespace
} // namespace game
