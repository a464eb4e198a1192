/*
 * Runs crystals built in code through damage, breaking, reappearing, the pull toward a holder and
 * membership of the static list. A typical case builds its crystal with Kind and MakeCrystal, acts
 * on it directly, advances the engine by frames or game seconds, and reads the result from the
 * crystal, its canvas, bar and texts. Counters fed by the static crystal events show whether a
 * break or return was announced, and how often. The last two tests need no crystal: they cover a
 * mover along waypoints and a chooser among child variants.
 */
#include "MiningFixture.h"

#include "economy/Currency.h"
#include "economy/Initialization.h"
#include "mining/CrystalMovement.h"
#include "mining/RandomObject.h"

#include <gmock/gmock.h>

#include <set>

namespace game::testing {
namespace {

using platform::Vec3;

// The events are static, so the counters add up breaks and returns of every crystal in a test. The
// handlers capture this and must not run once the fixture is gone, hence subscriptions held as
// members.
class CrystalTest : public MiningTest {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        _destroyed = Crystal::OnDestroyed.Subscribe([this](Crystal&) { ++destroyedEvents; });
        _respawned = Crystal::OnRespawned.Subscribe([this](Crystal&) { ++respawnedEvents; });
    }
    int destroyedEvents = 0;
    int respawnedEvents = 0;

private:
    platform::Subscription _destroyed;
    platform::Subscription _respawned;
};

// State expected after one hit of 4.
struct BreakStep {
    float durability;
    int destroyedEvents;
    bool canvasShown;
};

TEST_F(CrystalTest, BreaksOnTheThirdCallAndNeverAgain) {
    CrystalParts c = MakeCrystal(Kind(10, 1, 5));
    // From 10 the hits give 6, 2 and -2: the break comes at or below zero and the overshoot is
    // kept, not clamped. The fourth hit leaves -2 rather than -6 and announces nothing.
    const BreakStep steps[] = {{6, 0, true}, {2, 0, true}, {-2, 1, false}, {-2, 1, false}};
    int call = 0;
    for (const BreakStep& s : steps) {
        SCOPED_TRACE(++call);
        c.crystal->ChangeDurability(-4);
        EXPECT_FLOAT_EQ(c.crystal->Durability(), s.durability);
        EXPECT_EQ(destroyedEvents, s.destroyedEvents);
        EXPECT_EQ(c.canvas->ActiveSelf(), s.canvasShown);
    }
    EXPECT_TRUE(c.crystal->IsDestroyed());
    EXPECT_FALSE(c.Object().ActiveSelf()) << "the destroy actions hide the crystal";
    EXPECT_THAT(Crystal::List(), ::testing::Not(::testing::Contains(c.crystal)));
}

// The fill is the mined share of the full durability; the text is that share as a whole
// percentage, rounded up.
struct ProgressCase {
    float durability;
    float change;
    float fill;
    const char* text;
};

TEST_F(CrystalTest, ProgressBarAndPercentageRoundUp) {
    // A third of 10 is 33.3 percent and shows as 34%. The last row mines 0.01 of 8, or 0.125
    // percent, so even a scratch shows 1% instead of 0%.
    const ProgressCase cases[] = {
        {100, -25, 0.25f, "25%"},
        {10, -3, 0.3f, "31%"}, // 0.7 remaining in single precision is just above 30%
        {10, -10.0f / 3.0f, 1.0f / 3.0f, "34%"},
        {8, -0.01f, 0.00125f, "1%"},
    };
    for (const ProgressCase& pc : cases) {
        SCOPED_TRACE(pc.text);
        CrystalParts c = MakeCrystal(Kind(pc.durability, 1, 5));
        Frames(1);
        EXPECT_FALSE(c.canvas->ActiveSelf()) << "hidden while intact";
        c.crystal->ChangeDurability(pc.change);
        EXPECT_NEAR(c.indicator->FillAmount(), pc.fill, 1e-6);
        EXPECT_EQ(c.progress->GetText(), pc.text);
        EXPECT_TRUE(c.canvas->ActiveSelf());
        c.crystal->Restore();
        EXPECT_FALSE(c.canvas->ActiveSelf()) << "a reset hides the canvas";
        EXPECT_FLOAT_EQ(c.indicator->FillAmount(), 0);
    }
}

TEST_F(CrystalTest, ShowsItsPriceWhenCreated) {
    CrystalParts c = MakeCrystal(Kind(5, 1, 1500));
    EXPECT_EQ(c.price->GetText(), "$" + Currency::ConvertAmount(1500));
}

// With the break at 0 s, the crystal reappears at 2 s and can be mined at 3.5 s. The checks fall
// on both sides of each moment: 1.9 and 2.1 s, then 3.4 and 3.7 s.
TEST_F(CrystalTest, CannotBeMinedUntilTheDelayAfterReappearingHasPassed) {
    CrystalParts c =
        MakeCrystal(Kind(5, 1, 5, /*respawnTime*/ 2), {0, 0, 0}, {.delayedMining = 1.5f});
    c.crystal->ChangeDurability(-5);
    c.crystal->Respawn({7, 0, 3});

    RunSeconds(1.9f);
    EXPECT_FALSE(c.Object().ActiveSelf()) << "still waiting";
    EXPECT_EQ(respawnedEvents, 0);

    RunSeconds(0.2f);
    EXPECT_TRUE(c.Object().ActiveInHierarchy());
    EXPECT_EQ(respawnedEvents, 1);
    EXPECT_EQ(c.Object().GetTransform().Position(), Vec3(7, 0, 3));
    EXPECT_FALSE(c.canvas->ActiveSelf());
    EXPECT_TRUE(c.crystal->IsDestroyed()) << "not minable yet";
    c.crystal->ChangeDurability(-1);
    EXPECT_EQ(destroyedEvents, 1) << "mining during the delay changes nothing";

    RunSeconds(1.3f);
    EXPECT_TRUE(c.crystal->IsDestroyed());
    RunSeconds(0.3f);
    EXPECT_FALSE(c.crystal->IsDestroyed());
    // Full durability also shows that the hit of 1 during the delay was not carried over.
    EXPECT_FLOAT_EQ(c.crystal->Durability(), 5);
    EXPECT_FALSE(c.canvas->ActiveSelf());
    EXPECT_THAT(Crystal::List(), ::testing::Contains(c.crystal));
}

TEST_F(CrystalTest, IsDrawnTowardItsHolderAndStaysWhereItIsWhenReleased) {
    CrystalParts c = MakeCrystal(Kind(5, 1, 5), {0, 0, 0}, {.positionToPlayer = 0.25f});
    auto& holder = engine->CreateObject("Rig");
    holder.GetTransform().SetPosition({8, 0, 0});
    c.crystal->SetCollector(&holder);
    // A quarter of the way to 8 is 2, and it must still be 2 after three frames. Pulling from the
    // current position each time would creep on to 3.5 and 4.625.
    Frames(3);
    EXPECT_EQ(c.Object().GetTransform().Position(), Vec3(2, 0, 0));

    // Measured from the origin, a quarter of 40 gives z = 10 and x = 0. Measured from the present
    // spot it would leave x at 1.5.
    holder.GetTransform().SetPosition({0, 0, 40});
    c.crystal->SetCollector(&holder); // the rig sets its hold again every frame
    Frames(1);
    EXPECT_EQ(c.Object().GetTransform().Position(), Vec3(0, 0, 10))
        << "pulled from where it was taken";

    c.crystal->SetCollector(nullptr);
    holder.GetTransform().SetPosition({100, 0, 100});
    Frames(2);
    EXPECT_EQ(c.Object().GetTransform().Position(), Vec3(0, 0, 10));
}

TEST_F(CrystalTest, ReturnsWhereItsSpawnerSentItEvenWhenTheMinerHoldsOnAfterTheBreak) {
    CrystalParts c = MakeCrystal(Kind(5, 1, 5, 1), {0, 0, 0}, {.positionToPlayer = 0.5f});
    auto& rig = engine->CreateObject("Rig");
    rig.GetTransform().SetPosition({4, 0, 0});
    c.crystal->SetCollector(&rig);
    Frames(1);
    c.crystal->ChangeDurability(-5);
    c.crystal->Respawn({-30, 0, 12});
    // If this late hold still pulled, the crystal would end halfway to the rig, at (-13, 0, 6),
    // instead of at its respawn point.
    c.crystal->SetCollector(&rig); // the rig marks every crystal it worked on this frame
    RunSeconds(1.1f);
    EXPECT_EQ(c.Object().GetTransform().Position(), Vec3(-30, 0, 12));
}

TEST_F(CrystalTest, ListHoldsEnabledCrystalsAndStartUpEmptiesIt) {
    CrystalParts a = MakeCrystal(Kind(5, 1, 5));
    CrystalParts b = MakeCrystal(Kind(5, 1, 5));
    EXPECT_THAT(Crystal::List(), ::testing::ElementsAre(a.crystal, b.crystal));
    a.crystal->SetEnabled(false);
    EXPECT_THAT(Crystal::List(), ::testing::ElementsAre(b.crystal));
    a.crystal->SetEnabled(true);
    // Enabling appends, so the crystal that was switched off comes back behind the other one.
    EXPECT_THAT(Crystal::List(), ::testing::ElementsAre(b.crystal, a.crystal));

    ASSERT_TRUE(Initialization::ResetCrystalList.IsBound()) << "bound once a crystal is enabled";
    Initialization::ResetCrystalList();
    EXPECT_TRUE(Crystal::List().empty());
}

TEST_F(CrystalTest, MovingCrystalVisitsItsWaypointsInOrderFromARandomStart) {
    std::set<int> starts;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        // Fixed seeds make the draws repeatable, so the final check for more than one start cannot
        // fail by chance.
        engine->GetRandom().SetSeed(seed);
        std::vector<platform::ObjectRef<platform::Transform>> points;
        for (int i = 0; i < 3; ++i)
            points.push_back(&engine->CreateObject("Point").GetTransform());
        points[0]->SetPosition({0, 0, 0});
        points[1]->SetPosition({100, 0, 0});
        points[2]->SetPosition({100, 0, 100});
        auto& mover = engine->CreateObject("Mover", nullptr, false);
        auto& movement = mover.AddComponent<CrystalMovement>();
        SetField(movement, "_speed", 600.0f);
        SetField(movement, "_points", points);
        engine->FinishBuild(mover);

        // The first frame jumps onto the start point, which is within reach, so it already
        // heads for the next one.
        Frames(1);
        // Adding 2 modulo 3 steps one index back without going negative: index 0 gives 2.
        int start = (movement.CurrentPointIndex() + 2) % 3;
        starts.insert(start);
        Vec3 from = points[static_cast<size_t>(start)]->Position();
        Vec3 to = points[static_cast<size_t>(movement.CurrentPointIndex())]->Position();
        // At speed 600 a frame of 1/60 s covers 10 units. Being 10 from the start and 10 closer to
        // the target puts the mover on the straight line between them.
        EXPECT_NEAR(glm::distance(mover.GetTransform().Position(), from), 10, 1e-3);
        EXPECT_NEAR(glm::distance(mover.GetTransform().Position(), to),
                    glm::distance(from, to) - 10, 1e-3);
        std::vector<int> visited{start, movement.CurrentPointIndex()};
        // The frame limit ends the loop if the mover stalls; the size check after it then fails.
        for (int frame = 0; frame < 600 && visited.size() < 5; ++frame) {
            Frames(1);
            if (movement.CurrentPointIndex() != visited.back())
                visited.push_back(movement.CurrentPointIndex());
        }
        ASSERT_EQ(visited.size(), 5u);
        for (size_t i = 1; i < visited.size(); ++i)
            EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 3);
        engine->DestroyImmediate(mover);
    }
    EXPECT_GT(starts.size(), 1u) << "the start point is drawn at random";
}

TEST_F(CrystalTest, RandomObjectShowsExactlyOneVariant) {
    auto& root = engine->CreateObject("Looks", nullptr, false);
    for (int i = 0; i < 4; ++i)
        engine->CreateObject("Variant", &root, false);
    auto& random = root.AddComponent<RandomObject>();
    engine->FinishBuild(root);
    // The first round checks the choice made while building, the later ones the result of the
    // previous Switch.
    for (int round = 0; round < 20; ++round) {
        int shown = 0;
        for (auto* child : root.GetTransform().Children())
            shown += child->Object().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        random.Switch();
    }
}

} // namespace
} // namespace game::testing
