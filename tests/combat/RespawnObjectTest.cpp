// Objects that come back: a hidden spare is made at the first run and shown a set time after
// the object goes off or away, and the spare carries on the cycle. Also the random coin label.
#include "combat/RespawnObject.h"
#include "combat/RandomCoins.h"
#include "combat/TurretFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace game::testing {
namespace {

using platform::Vec3;

// Builds a rock that comes back, under a parent object, and follows it by counting the parent's
// active and inactive children named Rock. A spare appears in the first frame, so each test runs a
// frame before it switches anything off. The coin test is separate: it gathers the labels of many
// short-lived objects and compares the set with the expected one.
class RespawnObjectTest : public TurretTest {
protected:
    platform::SceneObject& Comeback(platform::SceneObject& parent, float respawnTime) {
        auto& o = engine->CreateObject("Rock", &parent, false);
        o.GetTransform().SetPosition({3, 0, 4});
        SetField(o.AddComponent<RespawnObject>(), "_respawnTime", respawnTime);
        engine->FinishBuild(o);
        return o;
    }
    // ActiveSelf is an object's own flag, so a rock under a switched-off parent still counts as
    // active. Objects waiting for removal are left out, as they stay among the children for a
    // while after Destroy.
    static std::vector<platform::SceneObject*> Rocks(platform::SceneObject& parent, bool active) {
        std::vector<platform::SceneObject*> out;
        for (platform::Transform* t : parent.GetTransform().Children())
            if (t->Object().Name() == "Rock" && t->Object().ActiveSelf() == active &&
                !t->Object().IsDestroyPending())
                out.push_back(&t->Object());
        return out;
    }
};

TEST_F(RespawnObjectTest, ComesBackAfterItsTimeEachTimeItIsSwitchedOffOrRemoved) {
    auto& parent = engine->CreateObject("Field");
    platform::SceneObject& rock = Comeback(parent, 5);
    Frames(1);
    ASSERT_EQ(Rocks(parent, true).size(), 1u);
    ASSERT_EQ(Rocks(parent, false).size(), 1u) << "a hidden spare beside it";

    rock.SetActive(false);
    // 245 frames stay just below the 5 s and the next ten pass it, which pins the return between
    // 4.9 and 5.1 s.
    Frames(245); // 4.9 s
    EXPECT_EQ(Rocks(parent, true).size(), 0u);
    Frames(10);
    auto shown = Rocks(parent, true);
    ASSERT_EQ(shown.size(), 1u) << "the spare is back";
    EXPECT_EQ(shown[0]->GetTransform().Position(), (Vec3{3, 0, 4}));
    Frames(1);
    EXPECT_EQ(Rocks(parent, false).size(), 2u) << "the old one, and the spare's own spare";

    engine->Destroy(*shown[0]); // removed this time
    Frames(255);
    EXPECT_EQ(Rocks(parent, true).size(), 1u) << "back again after the removal";
}

TEST_F(RespawnObjectTest, GoingDarkWithItsParentDoesNotDoubleIt) {
    auto& root = engine->CreateObject("Root");
    auto& parent = engine->CreateObject("Field", &root);
    Comeback(parent, 2);
    Frames(1);
    parent.SetActive(false);
    // Four seconds are twice the respawn time. If the parent's switch counted as the rock going
    // off, the spare would be shown by now and two rocks would be active.
    Frames(200);
    parent.SetActive(true);
    Frames(2);
    EXPECT_EQ(Rocks(parent, true).size(), 1u);
    EXPECT_EQ(Rocks(parent, false).size(), 1u) << "the spare is still waiting";
}

TEST_F(RespawnObjectTest, RandomCoinsShowsANumberFromTheLowerBoundUpToBelowTheUpper) {
    struct Case {
        int min, max;
        std::set<std::string> expected; // every label seen over many draws
    } cases[] = {
        {5, 10, {"+5", "+6", "+7", "+8", "+9"}},
        {7, 7, {"+7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<std::string> seen;
        // With even draws the chance of missing one of five labels in 200 tries is about 0.8 to
        // the power 200, so the exact comparison of sets does not fail by luck.
        for (int i = 0; i < 200; ++i) {
            auto& o = engine->CreateObject("Coins", nullptr, false);
            auto& label = o.AddComponent<platform::Text>();
            auto& coins = o.AddComponent<RandomCoins>();
            SetField(coins, "_minCoins", c.min);
            SetField(coins, "_maxCoins", c.max);
            // The bounds must be set before this call, since the label is read right after it
            // without running a frame.
            engine->FinishBuild(o);
            seen.insert(label.GetText());
            engine->DestroyImmediate(o);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

} // namespace
} // namespace game::testing
