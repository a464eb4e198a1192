/*
 * Checks how a mining drone picks a crystal, flies to it, mines it and is paid for it. The fixture
 * adds physics to the shared mining setup and builds drones and crystals with known numbers. The
 * tests then call SearchTarget directly or run frames of one physics step, and read the drone, the
 * crystal and the wallet. A claim is recorded on both sides: the drone has the crystal as its
 * target, and the crystal names the drone's object as its collector, which is what makes other
 * drones pass it over.
 */
#include "MiningFixture.h"

#include "economy/Currency.h"
#include "mining/CrystalCollector.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

using platform::Vec3;
namespace math = platform::math;

constexpr float Step = 0.02f; // one frame of exactly one physics step

// Drone() writes these values into the component's fields. A test takes the defaults and changes
// just what it needs, as the payout test does with the mining speed.
struct DroneSettings {
    float miningSpeed = 1;
    float speed = 4;
    float lerp = 0.2f;
    float rotationSpeed = 180;
    float rotationLerp = 0.2f;
    float minDistance = 1.5f;
    float searchDelay = 1;
};

class CrystalCollectorTest : public MiningTest {
protected:
    // The table-driven tests call this again for each case, on top of the call the test framework
    // makes before the test body.
    void SetUp() override {
        MiningTest::SetUp();
        platform::TypeRegistry::Get().Include(&platform::RegisterPhysicsTypes);
        engine->AddModule<platform::PhysicsWorld>();
    }

    CrystalCollector& Drone(Vec3 position, const DroneSettings& s = {}) {
        // The object is created unfinished, so that position, components and settings are all in
        // place when FinishBuild completes it.
        auto& o = engine->CreateObject("Drone", nullptr, false);
        o.GetTransform().SetPosition(position);
        o.AddComponent<platform::Rigidbody>();
        auto& d = o.AddComponent<CrystalCollector>();
        SetField(d, "_miningSpeed", s.miningSpeed);
        SetField(d, "_speed", s.speed);
        SetField(d, "_lerp", s.lerp);
        SetField(d, "_rotationSpeed", s.rotationSpeed);
        SetField(d, "_rotationLerp", s.rotationLerp);
        SetField(d, "_minDistance", s.minDistance);
        SetField(d, "_targetSearchDelay", s.searchDelay);
        engine->FinishBuild(o);
        return d;
    }

    /// A crystal that stays in the list when it breaks (no hide action), so that a search
    /// sees broken crystals too.
    Crystal& Durable(Vec3 position, float durability = 100, int value = 5) {
        CrystalParts parts = MakeCrystal(Kind(durability, 1, value), position);
        SetField(*parts.crystal, "_destroy", std::vector<SceneAction>{});
        return *parts.crystal;
    }
};

// What keeps a crystal from being free. Broken is not a holder but a state, reached by taking away
// more durability than the crystal has.
enum class Holder { None, Rig, OtherDrone, Broken };
struct Placed {
    Vec3 position;
    Holder holder = Holder::None;
};
// One search: the crystals in the order they are created, which also settles ties, and the one the
// drone should claim.
struct TargetCase {
    std::string name;
    std::vector<Placed> crystals;
    int expected; // index into crystals; -1: no target
};

TEST_F(CrystalCollectorTest, ClaimsTheNearestFreeIntactCrystal) {
    // In the three-dimensional case the first crystal is 5 away and the second about 4.24, the
    // root of 9 + 9, so the second wins. Measured on the plane, the first would be at distance 0.
    const std::vector<TargetCase> cases = {
        {"nearest wins", {{{5, 0, 0}}, {{3, 0, 0}}, {{8, 0, 0}}}, 1},
        // In 3-D the second is nearer; on the plane the first would be.
        {"distance in three dimensions", {{{0, 5, 0}}, {{3, 0, 3}}}, 1},
        {"the ship's rig holds the nearest", {{{2, 0, 0}, Holder::Rig}, {{6, 0, 0}}}, 1},
        {"another drone holds the nearest", {{{2, 0, 0}, Holder::OtherDrone}, {{6, 0, 0}}}, 1},
        {"the nearest is broken", {{{2, 0, 0}, Holder::Broken}, {{6, 0, 0}}}, 1},
        {"equal distances: the earlier in the list", {{{4, 0, 0}}, {{-4, 0, 0}}, {{0, 0, 4}}}, 0},
        {"nothing free", {{{2, 0, 0}, Holder::Rig}, {{3, 0, 0}, Holder::Broken}}, -1},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh setup for each case; crystals left from the case before would compete for the
        // claim.
        SetUp();
        auto& rig = engine->CreateObject("Rig");
        auto& other = engine->CreateObject("OtherDrone");
        std::vector<Crystal*> crystals;
        for (const Placed& p : c.crystals) {
            Crystal& crystal = Durable(p.position);
            if (p.holder == Holder::Rig) crystal.SetCollector(&rig);
            if (p.holder == Holder::OtherDrone) crystal.SetCollector(&other);
            // Far more than the default durability of 100, so the crystal breaks at once, yet
            // Durable keeps it in the list for the search to reject.
            if (p.holder == Holder::Broken) crystal.ChangeDurability(-1000);
            crystals.push_back(&crystal);
        }
        CrystalCollector& drone = Drone({0, 0, 0});
        drone.SearchTarget();
        if (c.expected < 0) {
            EXPECT_FALSE(drone.HasTarget());
            EXPECT_EQ(drone.Target(), nullptr);
            // Leave before the index is used: -1 cast to size_t would point far outside the list.
            continue;
        }
        Crystal* chosen = crystals[static_cast<size_t>(c.expected)];
        EXPECT_EQ(drone.Target(), chosen);
        EXPECT_EQ(chosen->Collector(), &drone.Object()) << "the drone becomes its holder";
        for (size_t k = 0; k < c.crystals.size(); ++k) {
            if (c.crystals[k].holder != Holder::Rig) continue;
            EXPECT_EQ(crystals[k]->Collector(), &rig)
                << "a crystal the ship is mining stays its own";
        }
    }
}

TEST_F(CrystalCollectorTest, TwoDronesOneCrystalTheOtherSearchesAgainAfterItsDelay) {
    Crystal& only = Durable({5, 0, 0});
    CrystalCollector& nearer = Drone({3, 0, 0});
    CrystalCollector& farther = Drone({0, 0, 0});
    engine->Frame(Step);
    EXPECT_EQ(nearer.Target(), &only);
    EXPECT_FALSE(farther.HasTarget());

    // A crystal that appears now is not seen before the next search, a second later.
    Crystal& later = Durable({0, 0, -40});
    // The delay is 1 second, counted from the search in the first frame. After 0.9 seconds more it
    // has not run out; after 1.1 it has.
    RunSeconds(0.9f, Step);
    EXPECT_FALSE(farther.HasTarget());
    RunSeconds(0.2f, Step);
    EXPECT_EQ(farther.Target(), &later);
    EXPECT_EQ(nearer.Target(), &only) << "a drone keeps its intact target";
}

TEST_F(CrystalCollectorTest, FliesToItsCrystalThenStopsAndFacesIt) {
    // At a mining speed of 1 the whole test takes away less than 5 of the 1000, so the crystal
    // cannot break and end the approach.
    Crystal& crystal = Durable({6, 0, 0}, 1000);
    CrystalCollector& drone = Drone({0, 0, 0});
    RunSeconds(0.5f, Step);
    ASSERT_FALSE(drone.Mining());
    EXPECT_GT(drone.Velocity().x, 1.0f) << "on its way toward the crystal";
    EXPECT_NEAR(drone.Velocity().z, 0, 1e-4f);

    RunSeconds(4, Step);
    const Vec3 at = drone.GetTransform().Position();
    EXPECT_TRUE(drone.Mining());
    // 1.5 is the default minimum distance; the extra 0.3 leaves room for where the drone comes to
    // rest.
    EXPECT_LE(math::Distance(at, crystal.GetTransform().Position()), 1.5f + 0.3f)
        << "it stops near the edge of its mining distance";
    EXPECT_LT(math::Magnitude(drone.Velocity()), 0.05f);
    const Vec3 forward = drone.GetTransform().Forward();
    EXPECT_GT(glm::dot(forward, Vec3{1, 0, 0}), 0.99f) << "it faces the crystal";
    EXPECT_LT(crystal.Durability(), 1000) << "and mines it";
}

TEST_F(CrystalCollectorTest, WithinReachItStaysPutAndTurnsToTheCrystal) {
    // Facing +z with the crystal to its right, inside the mining distance.
    Crystal& crystal = Durable({1, 0, 0}, 1000);
    CrystalCollector& drone = Drone({0, 0, 0});
    RunSeconds(2, Step);
    EXPECT_NEAR(math::Magnitude(drone.GetTransform().Position()), 0, 1e-4f);
    EXPECT_GT(glm::dot(drone.GetTransform().Forward(), Vec3{1, 0, 0}), 0.999f);
    // The tolerance of 0.05 is two and a half steps of mining. Mining must therefore start almost
    // at once, while the drone is still turning from 90 degrees away.
    EXPECT_NEAR(crystal.Durability(), 998, 0.05f) << "one per second, for two seconds";
}

// The amount paid is the value times the income multiplier, with the fraction dropped: 1.5 x 5 =
// 7.5 pays 7, where rounding to nearest even would pay 8.
struct PayoutCase {
    float multiplier;
    int value;
    int paid;
};

TEST_F(CrystalCollectorTest, PaysTheBrokenCrystalsValueThroughTheWalletAndMovesOn) {
    const std::vector<PayoutCase> cases = {{1, 10, 10}, {2, 10, 20}, {1.5f, 5, 7}};
    for (const PayoutCase& c : cases) {
        SCOPED_TRACE(c.multiplier);
        SetUp();
        Currency::SetIncomeMultiplier(c.multiplier);
        std::vector<int> reported;
        // Declared after the vector its callback writes to, so the subscription handle is
        // destroyed before that vector.
        auto watch = CrystalCollector::OnCrystalCollected.Subscribe(
            [&](CrystalCollector&, int amount) { reported.push_back(amount); });
        DroneSettings fast;
        fast.miningSpeed = 12.5f; // 0.25 per step: durability 1 lasts exactly four steps
        CrystalParts first = MakeCrystal(Kind(1, 1, c.value), {1, 0, 0});
        CrystalParts next = MakeCrystal(Kind(100, 1, c.value), {0, 0, 9});
        CrystalCollector& drone = Drone({0, 0, 0}, fast);

        // Three steps take 3 x 0.25 = 0.75 of the durability of 1, so nothing is paid yet; the
        // fourth step breaks the crystal.
        Frames(3, Step);
        EXPECT_EQ(Currency::Value(), 0);
        Frames(1, Step);
        EXPECT_TRUE(first.crystal->IsDestroyed());
        EXPECT_EQ(Currency::Value(), c.paid);
        EXPECT_EQ(Currency::TotalValue(), c.paid) << "drone income counts toward levels";
        EXPECT_EQ(reported, std::vector<int>{c.paid});
        Frames(1, Step);
        EXPECT_EQ(drone.Target(), next.crystal) << "the step after a break searches at once";
        EXPECT_EQ(Currency::Value(), c.paid) << "paid once";
    }
}

TEST_F(CrystalCollectorTest, LetsGoOfItsCrystalWhenItLeavesPlay) {
    Crystal& crystal = Durable({5, 0, 0});
    CrystalCollector& drone = Drone({0, 0, 0});
    engine->Frame(Step);
    ASSERT_EQ(crystal.Collector(), &drone.Object());
    drone.Object().SetActive(false);
    EXPECT_EQ(crystal.Collector(), nullptr);
    // Searching by hand proves the crystal is free again without waiting for this drone's own
    // first search.
    CrystalCollector& other = Drone({8, 0, 0});
    other.SearchTarget();
    EXPECT_EQ(other.Target(), &crystal);
}

TEST_F(CrystalCollectorTest, ACrystalSwitchedOffWithItsWorldIsNoTarget) {
    Crystal& crystal = Durable({5, 0, 0});
    CrystalCollector& drone = Drone({0, 0, 0});
    engine->Frame(Step);
    ASSERT_TRUE(drone.HasTarget());
    crystal.Object().SetActive(false);
    // No frame has run since the crystal was switched off: HasTarget has to answer from its
    // present state.
    EXPECT_FALSE(drone.HasTarget());
    const Vec3 before = drone.GetTransform().Position();
    RunSeconds(1, Step);
    // A drone still in pursuit at speed 4 would cover far more than this in one second; half a
    // unit allows for the little speed gained in the first frame.
    EXPECT_LT(math::Distance(drone.GetTransform().Position(), before), 0.5f)
        << "it does not keep flying toward a crystal out of play";
}

} // namespace
} // namespace game::testing
