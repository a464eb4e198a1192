/*
 * Runs a mining rig in a test engine and checks its targeting, harvesting, hold display, selling
 * and link to a ship. MakeRig turns a RigSettings into a finished rig whose limits are one-level
 * upgrades, and the Rig it returns gives the tests the parts to read. Tests then place crystals,
 * advance frames and compare numbers. The order matters: a search assigns the targets, damage
 * follows frame by frame, and load and cargo value change when a crystal breaks.
 */
#include "MiningFixture.h"

#include "economy/Currency.h"
#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeParameterI.h"
#include "feedback/FeedbackController.h"
#include "feedback/FeedbackSingleSO.h"
#include "mining/CrystalMining.h"
#include "mining/IndicatorFullSpace.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/InputModule.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "player/PlayerController.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

namespace game::testing {
namespace {

using platform::Vec3;

// The tests fill this with designated initialisers, which must follow the order of declaration, so
// moving a field can break their calls. A field left out keeps its default.
struct RigSettings {
    float miningSpeed = 1;
    float radius = 10;
    int lasers = 3;
    // How many lasers may work on the same crystal; with 4 lasers and 2 here, the two nearest
    // crystals get two each.
    int perCrystal = 1;
    float capacity = 100;
    float visualMultiplier = 1;
    std::vector<Vec3> points = {}; // emitter points of ship model 0, relative to the rig
    // Becomes the parent of the rig; null leaves the rig without a ship.
    platform::SceneObject* ship = nullptr;
};

/// The rig and the parts a test reads: hold bar and texts, radius ring.
struct Rig {
    CrystalMining* mining = nullptr;
    platform::Image* bar = nullptr;
    platform::SceneObject* full = nullptr;
    platform::Text* load = nullptr;
    platform::Text* value = nullptr;
    platform::SceneObject* ring = nullptr;
    platform::SceneObject* points = nullptr;

    platform::SceneObject& Object() const { return mining->Object(); }
    // Reads the live laser list, so the answer changes from frame to frame. The slot is not
    // checked here and must be below CrystalMining::LaserSlots.
    Crystal* Target(size_t slot) const { return mining->Lasers()[slot].Target(); }
};

class CrystalMiningTest : public MiningTest {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        platform::TypeRegistry::Get().Include(&platform::RegisterRenderTypes);
        feedback = &engine->CreateObject("Feedback").AddComponent<FeedbackController>();
    }

    // Makes an upgrade with a single level, so its value stays fixed for the test. The fixture
    // owns it through _upgrades; when that vector grows only the owning pointers move, so the
    // address returned here stays good for the rig's fields.
    template <class U> U* Upgrade(const std::string& value, float visual = 1) {
        auto& u = static_cast<U&>(*_upgrades.emplace_back(std::make_unique<U>()));
        SetField<game::Upgrade>(u, "_visualValueMultiplier", visual);
        u.Initialize(*store, {UpgradeParameter(value, 0)});
        return &u;
    }

    // Builds the parts as children of the rig, fills the component's fields and only then calls
    // FinishBuild, because the component sets up its laser slots and hold display from these
    // fields. Position is in world space and is set before the children are added.
    Rig MakeRig(const RigSettings& s, Vec3 position = {0, 0, 0}) {
        using platform::ObjectRef;
        auto& root = engine->CreateObject("Rig", s.ship, false);
        root.GetTransform().SetPosition(position);
        auto& emitter = engine->CreateObject("Laser", &root, false);
        auto& beam =
            engine->CreateObject("Beam", &root, false).AddComponent<platform::ParticleSystem>();
        auto& spark =
            engine->CreateObject("Spark", &root, false).AddComponent<platform::ParticleSystem>();
        Rig rig;
        auto& hud = engine->CreateObject("Hold", &root, false);
        rig.bar = &engine->CreateObject("Bar", &hud, false).AddComponent<platform::Image>();
        rig.full = &engine->CreateObject("Full", &hud, false);
        rig.load = &engine->CreateObject("Load", &hud, false).AddComponent<platform::Text>();
        rig.value = &engine->CreateObject("Value", &hud, false).AddComponent<platform::Text>();
        rig.ring = &engine->CreateObject("Ring", &root, false);
        rig.points = &engine->CreateObject("Points", &root, false);
        // Without points no model object is made, and the points parent stays empty.
        if (!s.points.empty()) {
            auto& model = engine->CreateObject("Model0", rig.points, false);
            for (const Vec3& p : s.points)
                engine->CreateObject("Point", &model, false).GetTransform().SetLocalPosition(p);
        }
        auto& m = root.AddComponent<CrystalMining>();
        rig.mining = &m;
        // Upgrade levels hold their value as text, so each number goes through to_string: a radius
        // of 10 becomes "10.000000" for the float upgrade, and 3 lasers become "3" for the integer
        // one.
        SetField(m, "_miningSpeed", Upgrade<UpgradeParameterF>(std::to_string(s.miningSpeed)));
        SetField(m, "_radius", Upgrade<UpgradeParameterF>(std::to_string(s.radius)));
        SetField(m, "_numberOfLasers", Upgrade<UpgradeParameterI>(std::to_string(s.lasers)));
        SetField(m, "_numberOfLasersConcurrent",
                 Upgrade<UpgradeParameterI>(std::to_string(s.perCrystal)));
        // The multiplier changes only what the hold text shows: capacity 100 with multiplier 10
        // reads 1000, while the load is still counted against 100.
        SetField(m, "_capacity",
                 Upgrade<UpgradeParameterF>(std::to_string(s.capacity), s.visualMultiplier));
        SetField(m, "_laser", &emitter.GetTransform());
        SetField(m, "_laserEffect", &beam);
        SetField(m, "_miningEffect", &spark);
        SetField(m, "_laserPointsParent", &rig.points->GetTransform());
        SetField(m, "_indicator", rig.bar);
        SetField(m, "_textFull", rig.full);
        SetField(m, "_textIndicator", rig.load);
        SetField(m, "_textCurrency", rig.value);
        SetField(m, "_indicatorRadius", rig.ring);
        SetField(m, "_feedbackCapacityFull", &capacityFull);
        SetField(m, "_feedbackSell", &sold);
        // With this factor a crystal 5 units away gives a beam lifetime of 1, which the beam test
        // relies on.
        SetField(m, "_laserDistanceMultiplier", 0.2f);
        engine->FinishBuild(root);
        return rig;
    }

    /// A crystal that breaks within one frame of one laser.
    CrystalParts Fragile(float capacity, int value, Vec3 position) {
        // A laser of speed 1 removes 1 durability per second, about 0.017 in a frame of 1/60 s, so
        // 0.001 is gone in the first frame.
        return MakeCrystal(Kind(0.001f, capacity, value), position);
    }

    FeedbackController* feedback = nullptr;
    // The rig gets the addresses of these two, and tests read _lastTimePlayed to learn whether it
    // played them.
    FeedbackSingleSO capacityFull;
    FeedbackSingleSO sold;

private:
    std::vector<std::unique_ptr<game::Upgrade>> _upgrades;
};

// The crystals are not created in order of distance, so the expected list can only come from
// sorting. Measured in 3-D, the high crystal would come last at about 9.5 and the lasers would go
// to b, c and d instead.
TEST_F(CrystalMiningTest, ThreeLasersTakeTheThreeNearestByHorizontalDistance) {
    Rig rig = MakeRig({.lasers = 3});
    CrystalParts high = MakeCrystal(Kind(50, 1, 5), {3, 9, 0}); // 3 across, 9.5 in 3-D
    CrystalParts b = MakeCrystal(Kind(50, 1, 5), {0, 0, 5});
    CrystalParts c = MakeCrystal(Kind(50, 1, 5), {6, 0, 0});
    CrystalParts d = MakeCrystal(Kind(50, 1, 5), {0, 0, -7});
    CrystalParts e = MakeCrystal(Kind(50, 1, 5), {8, 0, 0});
    CrystalParts held = MakeCrystal(Kind(50, 1, 5), {1, 0, 0});
    // A plain object is enough here: having any other collector makes the rig pass over the
    // crystal, although it is the nearest and still listed as in range.
    auto& drone = engine->CreateObject("Drone");
    held.crystal->SetCollector(&drone);

    Frames(1);
    EXPECT_THAT(rig.mining->CrystalsInRange(),
                ::testing::ElementsAre(held.crystal, high.crystal, b.crystal, c.crystal, d.crystal,
                                       e.crystal));
    EXPECT_EQ(rig.Target(0), high.crystal);
    EXPECT_EQ(rig.Target(1), b.crystal);
    EXPECT_EQ(rig.Target(2), c.crystal);
    for (size_t slot = 3; slot < CrystalMining::LaserSlots; ++slot)
        EXPECT_EQ(rig.Target(slot), nullptr);
    EXPECT_EQ(held.crystal->Collector(), &drone) << "a drone's crystal is never taken";
    EXPECT_FLOAT_EQ(held.crystal->Durability(), 50);
    for (CrystalParts* p : {&high, &b, &c}) {
        EXPECT_EQ(p->crystal->Collector(), &rig.Object());
        EXPECT_LT(p->crystal->Durability(), 50);
    }
    EXPECT_FLOAT_EQ(d.crystal->Durability(), 50);

    // Only working slots are shown; copies of the authored parts serve the other slots.
    const auto& lasers = rig.mining->Lasers();
    ASSERT_EQ(lasers.size(), static_cast<size_t>(CrystalMining::LaserSlots));
    for (size_t slot = 0; slot < lasers.size(); ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(lasers[slot].transform, nullptr);
        ASSERT_NE(lasers[slot].effect, nullptr);
        ASSERT_NE(lasers[slot].miningEffect, nullptr);
        // MakeRig creates the beam beside the emitter, so the rig itself must have moved it under
        // the emitter of its slot.
        EXPECT_EQ(lasers[slot].effect->GetTransform().Parent(), lasers[slot].transform);
        EXPECT_EQ(lasers[slot].transform->Object().ActiveSelf(), slot < 3);
        EXPECT_EQ(lasers[slot].miningEffect->Object().ActiveSelf(), slot < 3);
    }
}

// Slots 0 and 1 both aim at the nearest crystal when it breaks, and each loads it in full: twice 1
// unit and twice 10 give a load of 2 and a cargo value of 20. The crystal at 6 gets no laser, as
// slots 2 and 3 share the one at 4.
TEST_F(CrystalMiningTest, TwoLasersPerCrystalAndABreakUnderBothLoadsTwice) {
    Rig rig = MakeRig({.lasers = 4, .perCrystal = 2});
    CrystalParts nearest = Fragile(1, 10, {2, 0, 0});
    CrystalParts second = MakeCrystal(Kind(50, 1, 5), {4, 0, 0});
    MakeCrystal(Kind(50, 1, 5), {6, 0, 0});

    Frames(1);
    EXPECT_EQ(rig.Target(0), nearest.crystal);
    EXPECT_EQ(rig.Target(1), nearest.crystal);
    EXPECT_EQ(rig.Target(2), second.crystal);
    EXPECT_EQ(rig.Target(3), second.crystal);
    EXPECT_TRUE(nearest.crystal->IsDestroyed());
    EXPECT_EQ(rig.mining->ReceivedCurrency(), 20);
    EXPECT_FLOAT_EQ(rig.mining->CurrentCapacity(), 2);
    // The crystal's text shows what one slot took, 10, and not the sum of 20.
    EXPECT_EQ(nearest.text->MinAmount(), 10);

    Frames(1);
    EXPECT_EQ(rig.mining->ReceivedCurrency(), 20)
        << "a broken crystal is loaded only once per slot";
}

// Room is the capacity of the empty hold, and taken is the smaller of room and the crystal's
// capacity. Amount is taken times value / capacity, rounded to an integer with halves going to the
// even one: room 2 for a crystal of 5 units worth 100 gives 2 x 20 = 40.
struct HarvestCase {
    const char* name;
    float room;
    float capacity;
    int value;
    float taken;
    int amount;
};

TEST_F(CrystalMiningTest, HarvestTakesWhatFitsAndPaysItsShare) {
    const HarvestCase cases[] = {
        {"whole", 10, 3, 10, 3, 10}, // 3 x (10 / 3) rounds back to 10
        {"part", 2, 5, 100, 2, 40},
        {"half rounds down to even", 1, 4, 10, 1, 2}, // 2.5
        {"half rounds up to even", 3, 4, 10, 3, 8},   // 7.5
        {"fraction of a unit", 1.5f, 1, 5, 1, 5},
    };
    for (const HarvestCase& hc : cases) {
        SCOPED_TRACE(hc.name);
        Rig rig = MakeRig({.lasers = 1, .capacity = hc.room});
        CrystalParts crystal = Fragile(hc.capacity, hc.value, {1, 0, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(rig.mining->CurrentCapacity(), hc.taken);
        EXPECT_EQ(rig.mining->ReceivedCurrency(), hc.amount);
        EXPECT_EQ(crystal.text->MinAmount(), hc.amount);
        EXPECT_EQ(crystal.text->MaxAmount(), hc.amount);
        // All cases share one engine. The first rig, for example, still has 7 units of room and
        // could take the next case's crystal if it were left at the origin.
        engine->DestroyImmediate(rig.Object());
        engine->DestroyImmediate(crystal.Object());
    }
}

// Both crystals break in the same frame. The nearer one fills the hold with its 3 units, so the
// second is destroyed for a load of 0 and an amount of 0.
TEST_F(CrystalMiningTest, AHarvestWithNoRoomLeftTakesAndPaysNothing) {
    Rig rig = MakeRig({.lasers = 2, .capacity = 3});
    Fragile(3, 9, {1, 0, 0});
    CrystalParts late = Fragile(2, 50, {2, 0, 0});
    Frames(1);
    EXPECT_TRUE(late.crystal->IsDestroyed());
    EXPECT_EQ(rig.mining->ReceivedCurrency(), 9);
    EXPECT_FLOAT_EQ(rig.mining->CurrentCapacity(), 3);
    EXPECT_EQ(late.text->MinAmount(), 0);
}

TEST_F(CrystalMiningTest, FillingTheHoldStopsEveryLaserAndRestoresItsCrystals) {
    Rig rig = MakeRig({.lasers = 2, .capacity = 10});
    // Leaves 2 units of room. The small crystal below holds 5 units worth 100, or 20 each, so its
    // break adds 2 units and 40 to the cargo value.
    Fragile(8, 16, {1, 0, 0});
    Frames(1);
    ASSERT_FLOAT_EQ(rig.mining->CurrentCapacity(), 8);

    // Durability 1 outlasts the 0.2 s before the target checks but not the full second after them;
    // 500 cannot be mined away in that time, so the big crystal is unfinished when the hold fills.
    CrystalParts small = MakeCrystal(Kind(1, 5, 100), {2, 0, 0});
    CrystalParts big = MakeCrystal(Kind(500, 5, 100), {3, 0, 0});
    RunSeconds(0.2f); // the next search finds them
    ASSERT_EQ(rig.Target(0), small.crystal);
    ASSERT_EQ(rig.Target(1), big.crystal);
    // The time is taken before the break, so a later value proves that the feedback played because
    // of it.
    const double before = capacityFull._lastTimePlayed;
    RunSeconds(1);
    EXPECT_TRUE(small.crystal->IsDestroyed());
    EXPECT_EQ(rig.mining->ReceivedCurrency(), 16 + 40);
    EXPECT_FLOAT_EQ(rig.mining->CurrentCapacity(), 10);
    EXPECT_GT(capacityFull._lastTimePlayed, before) << "the full-hold feedback played";
    for (size_t slot = 0; slot < CrystalMining::LaserSlots; ++slot)
        EXPECT_EQ(rig.Target(slot), nullptr);
    EXPECT_FLOAT_EQ(big.crystal->Durability(), 500)
        << "an unfinished crystal gets its durability back";
    EXPECT_EQ(big.crystal->Collector(), nullptr);
    EXPECT_FALSE(big.canvas->ActiveSelf());
}

TEST_F(CrystalMiningTest, FlyingOutOfRangeGivesAHalfMinedCrystalItsDurabilityBack) {
    Rig rig = MakeRig({.radius = 5, .lasers = 1});
    CrystalParts crystal = MakeCrystal(Kind(10, 1, 5), {3, 0, 0});
    RunSeconds(2);
    // Two seconds at speed 1 take 2 from 10. The tolerance of 0.05 leaves room for about three
    // frames of difference in when the firing starts.
    ASSERT_NEAR(crystal.crystal->Durability(), 8, 0.05);
    EXPECT_TRUE(crystal.canvas->ActiveSelf());

    // The crystal is now about 20 units away, far outside the radius of 5. The 0.25 s that follow
    // give the rig time to search again and let go of it.
    rig.Object().GetTransform().SetPosition({0, 0, -20});
    RunSeconds(0.25f);
    EXPECT_EQ(rig.Target(0), nullptr);
    EXPECT_FLOAT_EQ(crystal.crystal->Durability(), 10);
    EXPECT_EQ(crystal.crystal->Collector(), nullptr);
    EXPECT_FALSE(crystal.canvas->ActiveSelf());
    EXPECT_FALSE(rig.ring->ActiveSelf());
}

TEST_F(CrystalMiningTest, SellingPaysTheCargoAndReportsTheSale) {
    // Supplies world 2 and level 3, which the sale's events carry in their name or parameters.
    AddControllers(2, 3);
    Rig rig = MakeRig({.lasers = 1});
    Fragile(1, 1234, {1, 0, 0});
    Frames(1);
    ASSERT_EQ(rig.mining->ReceivedCurrency(), 1234);
    EXPECT_TRUE(rig.value->Object().ActiveSelf());
    // Drops whatever was reported while mining, so the loop below sees only events of the sale.
    sink->events.clear();

    rig.mining->Sell();
    EXPECT_EQ(Currency::Value(), 1234);
    EXPECT_EQ(rig.mining->ReceivedCurrency(), 0);
    EXPECT_FLOAT_EQ(rig.mining->CurrentCapacity(), 0);
    EXPECT_EQ(rig.load->GetText(), "0/100");
    EXPECT_FALSE(rig.value->Object().ActiveSelf()) << "no cargo value shown for an empty hold";
    EXPECT_FLOAT_EQ(rig.mining->IndicatorFill(), 0) << "the bar drops at once";
    EXPECT_GT(sold._lastTimePlayed, 0);

    // The wallet reports its own thousand first; the sale's events follow. The resource event
    // is built but deliberately not sent by the analytics facade.
    const platform::AnalyticsEvent* design = nullptr;
    const platform::AnalyticsEvent* received = nullptr;
    for (auto& e : sink->events) {
        if (e.name == "Currency_CrystalSelling:World_2:Level_3") design = &e;
        if (e.name == "Currency_Received_CrystalSelling") received = &e;
    }
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->value, 1234);
    ASSERT_NE(received, nullptr);
    EXPECT_THAT(received->parameters,
                ::testing::ElementsAre(Int("Amount", 1234), Int("World", 2), Int("Level", 3)));
    // Both pointers refer to entries of the same list, so comparing the addresses checks that the
    // design event was recorded before the received one.
    EXPECT_LT(design, received);
}

// The wallet must stop at MaxValue. In the first case the plain sum is 2,199,999,000, above the
// 2,147,483,647 a 32-bit int can hold, so the limit has to be applied without adding the two as
// ints first.
TEST_F(CrystalMiningTest, SellingNearTheCapFillsTheWalletInsteadOfEmptyingIt) {
    struct Case {
        int balance;
        int cargo;
        int expected;
    };
    const Case cases[] = {
        {1'999'999'000, 200'000'000, Currency::MaxValue}, // the int sum would wrap negative
        {Currency::MaxValue, 1, Currency::MaxValue},
        {1'000'000'000, 5, 1'000'000'005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // Runs the whole setup again, so that one case's balance and total do not carry over into
        // the next.
        SetUp();
        // The balance has to be in the store before Initialize, which takes it from there.
        store->SetInt("Currency", c.balance);
        Currency::Initialize(*store);
        Rig rig = MakeRig({.lasers = 1});
        Fragile(1, c.cargo, {1, 0, 0});
        Frames(1);
        ASSERT_EQ(rig.mining->ReceivedCurrency(), c.cargo);
        rig.mining->Sell();
        EXPECT_EQ(Currency::Value(), c.expected);
        EXPECT_EQ(store->GetInt("Currency"), c.expected);
        // The total counts what the wallet really gained and not the cargo sold: a wallet already
        // at MaxValue gains 0 from a cargo of 1.
        EXPECT_EQ(Currency::TotalValue(), c.expected - c.balance);
    }
}

// AddControllers is not called, so there is no world or level to report. The 300 also stays below
// the first thousand, which the wallet would report by itself.
TEST_F(CrystalMiningTest, SellingWithoutLevelControllerPaysWithoutReports) {
    Rig rig = MakeRig({.lasers = 1});
    Fragile(1, 300, {1, 0, 0});
    Frames(1);
    sink->events.clear();
    rig.mining->Sell();
    EXPECT_EQ(Currency::Value(), 300);
    EXPECT_TRUE(sink->events.empty());
}

// Load is used as the capacity of one crystal, so breaking it puts exactly that much in the hold.
// Load and capacity are both multiplied by visual and then rounded: 50 of 100 with visual 10 reads
// "500/1000".
struct HoldTextCase {
    float capacity;
    float visual;
    float load;
    const char* text;
};

TEST_F(CrystalMiningTest, HoldTextShowsLoadOverCapacityInDisplayUnits) {
    const HoldTextCase cases[] = {
        {100, 10, 50, "500/1000"},
        {20, 1, 2.5f, "2/20"}, // halves go to the even neighbour
        {20, 1, 3.5f, "4/20"},
        {45, 1, 0, "0/45"},
    };
    for (const HoldTextCase& tc : cases) {
        SCOPED_TRACE(tc.text);
        Rig rig = MakeRig({.lasers = 1, .capacity = tc.capacity, .visualMultiplier = tc.visual});
        CrystalParts crystal = Fragile(tc.load, 10, {1, 0, 0});
        Frames(1);
        EXPECT_EQ(rig.load->GetText(), tc.text);
        EXPECT_TRUE(rig.load->Object().ActiveSelf());
        // Each case loads less than the capacity, so the numbers are shown and the full sign stays
        // hidden.
        EXPECT_FALSE(rig.full->ActiveSelf());
        engine->DestroyImmediate(rig.Object());
        engine->DestroyImmediate(crystal.Object());
    }
}

// One crystal fills the hold in the first frame, but the bar only follows over time. The full sign
// replaces the numbers once the bar has risen, and the check uses FullBar as a lower limit because
// a smoothed value need not land on an exact number.
TEST_F(CrystalMiningTest, HoldBarRisesSmoothlyAndShowsTheFullSign) {
    Rig rig = MakeRig({.lasers = 1, .capacity = 4});
    Fragile(4, 10, {1, 0, 0});
    Frames(1);
    float first = rig.mining->IndicatorFill();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.5f) << "rises over several frames";
    RunSeconds(2);
    EXPECT_GE(rig.mining->IndicatorFill(), CrystalMining::FullBar);
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), rig.mining->IndicatorFill());
    EXPECT_TRUE(rig.full->ActiveSelf());
    EXPECT_FALSE(rig.load->Object().ActiveSelf());

    // No frame runs between Reset and the checks, so Reset itself must clear the cargo, drop the
    // bar and hide the sign.
    rig.mining->Reset();
    EXPECT_FLOAT_EQ(rig.mining->IndicatorFill(), 0);
    EXPECT_FALSE(rig.full->ActiveSelf());
    EXPECT_EQ(rig.mining->ReceivedCurrency(), 0);
}

TEST_F(CrystalMiningTest, RingFollowsTheRigWhileALaserKeepsItsCrystal) {
    Rig rig = MakeRig({.radius = 6, .lasers = 1}, {10, 0, 10});
    EXPECT_EQ(rig.ring->Parent(), nullptr) << "placed in world space";
    MakeCrystal(Kind(100, 1, 5), {12, 0, 10});
    Frames(1);
    EXPECT_FALSE(rig.ring->ActiveSelf()) << "assigned this frame, not yet kept";
    Frames(1);
    EXPECT_TRUE(rig.ring->ActiveSelf());
    EXPECT_EQ(rig.ring->GetTransform().Position(), Vec3(10, 0, 10));
    // The scale is the diameter, twice the radius of 6.
    EXPECT_EQ(rig.ring->GetTransform().LocalScale(), Vec3(12, 12, 12));
}

// The beam's lifetime is the distance from emitter to crystal times 0.2, here 5 x 0.2 = 1. The
// crystal has durability 1000, so it outlasts the 1.5 s and the beam keeps one target throughout.
TEST_F(CrystalMiningTest, BeamsReplayTheFiringTimeOfSlotZero) {
    Rig rig = MakeRig({.lasers = 1});
    CrystalParts crystal = MakeCrystal(Kind(1000, 1, 5), {0, 0, 5});
    RunSeconds(1.5f);
    const Laser& laser = rig.mining->Lasers()[0];
    const float length = glm::distance(laser.transform->Position(), Vec3(0, 0, 5)) * 0.2f;
    EXPECT_FLOAT_EQ(laser.effect->StartLifetime(), length);
    EXPECT_TRUE(laser.effect->IsPaused()) << "driven by the rig, not by the clock";
    // 90 frames of firing, counted from the frame the target was assigned.
    ASSERT_FLOAT_EQ(length, 1);
    // Playback starts over each time it reaches the beam's lifetime: 90 frames are 1.5 s, and with
    // a lifetime of 1 that leaves 0.5.
    EXPECT_NEAR(laser.effect->PlaybackTime(), std::fmod(90.0f / 60.0f, length), 1e-3);
    EXPECT_EQ(laser.miningEffect->GetTransform().Position(), Vec3(0, 0, 5));
    EXPECT_EQ(laser.miningEffect->StartColor(), crystal.crystal->Material().color);
    // A dot product of 1 between two unit vectors means they point the same way.
    EXPECT_NEAR(glm::dot(laser.transform->Forward(), Vec3(0, 0, 1)), 1, 1e-5) << "emitter faces it";
}

// No frame is run, so the emitters must already be in place when MakeRig returns. The points are
// relative to the rig at x = 5, which puts them at x = 4 and x = 6; idle slots are placed as well.
TEST_F(CrystalMiningTest, EmittersSitOnTheShipModelsPoints) {
    // Two points for the model: slots from 2 on share the first one.
    Rig rig = MakeRig({.lasers = 3, .points = {{-1, 0, 2}, {1, 0, 2}}}, {5, 0, 0});
    const auto& lasers = rig.mining->Lasers();
    EXPECT_EQ(lasers[0].transform->Position(), Vec3(4, 0, 2));
    EXPECT_EQ(lasers[1].transform->Position(), Vec3(6, 0, 2));
    for (size_t slot = 2; slot < lasers.size(); ++slot)
        EXPECT_EQ(lasers[slot].transform->Position(), Vec3(4, 0, 2)) << slot;
}

TEST_F(CrystalMiningTest, ADestroyedShipGivesItsCrystalsBackAndLosesItsCargo) {
    auto& shipObject = engine->CreateObject("Ship", nullptr, false);
    auto& ship = shipObject.AddComponent<PlayerController>();
    SetField(ship, "_health", Upgrade<UpgradeParameterF>("10"));
    SetField(ship, "_respawnTime", 1.0f);
    engine->FinishBuild(shipObject);
    // The ship is finished before the rig is made under it, so the rig finds it while being built.
    Rig rig = MakeRig({.lasers = 2, .ship = &shipObject});
    ASSERT_EQ(ship.CrystalMining(), rig.mining) << "the rig attaches to the ship above it";

    Fragile(1, 25, {1, 0, 0});
    CrystalParts worked = MakeCrystal(Kind(100, 1, 5), {2, 0, 0});
    RunSeconds(0.5f);
    ASSERT_EQ(rig.mining->ReceivedCurrency(), 25);
    ASSERT_LT(worked.crystal->Durability(), 100);

    // Damage of 100 against a health of 10 destroys the ship at once. The checks after it run
    // without a frame, so the crystal must be given back and the ring hidden within this call.
    ship.TakeDamage(100);
    EXPECT_FLOAT_EQ(worked.crystal->Durability(), 100);
    EXPECT_EQ(worked.crystal->Collector(), nullptr);
    EXPECT_FALSE(rig.ring->ActiveSelf());

    // Longer than the respawn time of 1 s, so the ship is back when the cargo is read.
    RunSeconds(1.2f);
    EXPECT_TRUE(shipObject.ActiveInHierarchy()) << "respawned";
    EXPECT_EQ(rig.mining->ReceivedCurrency(), 0) << "cargo lost at respawn";
    EXPECT_FLOAT_EQ(rig.mining->CurrentCapacity(), 0);
}

// The indicator is given only the sign object and no link to the rig, so it must reach the hold
// through the ship. A crystal of 2 units fills the capacity of 2, and the sign goes off a frame
// after the sale.
TEST_F(CrystalMiningTest, FullSpaceSignFollowsTheShipsHold) {
    auto& shipObject = engine->CreateObject("Ship", nullptr, false);
    auto& ship = shipObject.AddComponent<PlayerController>();
    SetField(ship, "_health", Upgrade<UpgradeParameterF>("10"));
    engine->FinishBuild(shipObject);
    Rig rig = MakeRig({.lasers = 1, .capacity = 2, .ship = &shipObject});
    auto& sign = engine->CreateObject("FullSign");
    auto& indicator =
        engine->CreateObject("FullSpace", nullptr, false).AddComponent<IndicatorFullSpace>();
    SetField(indicator, "_indicator", &sign);
    engine->FinishBuild(indicator.Object());
    Frames(1);
    EXPECT_FALSE(sign.ActiveSelf());
    Fragile(2, 25, {1, 0, 0});
    RunSeconds(0.2f);
    EXPECT_TRUE(sign.ActiveSelf());
    rig.mining->Sell();
    Frames(1);
    EXPECT_FALSE(sign.ActiveSelf());
}

// One press of the key switches mining over, and holding or releasing it changes nothing.
// Switching off frees the target and restores its durability within the same frame.
TEST_F(CrystalMiningTest, KeyWSwitchesMiningOffAndOn) {
    auto& input = engine->AddModule<platform::InputModule>();
    Rig rig = MakeRig({.lasers = 1});
    CrystalParts crystal = MakeCrystal(Kind(100, 1, 5), {1, 0, 0});
    Frames(3);
    ASSERT_EQ(rig.Target(0), crystal.crystal);

    input.SetKey(platform::Key::W, true);
    Frames(1);
    EXPECT_FALSE(rig.mining->Active());
    EXPECT_EQ(rig.Target(0), nullptr);
    EXPECT_FLOAT_EQ(crystal.crystal->Durability(), 100);
    // The key has to go up before the next SetKey can count as a new press. The two frames after
    // it show that the release does not switch mining back on.
    input.SetKey(platform::Key::W, false);
    Frames(2);
    EXPECT_EQ(rig.Target(0), nullptr);

    input.SetKey(platform::Key::W, true);
    Frames(1);
    EXPECT_TRUE(rig.mining->Active());
    // The target is back after a single frame, so switching on does not wait for a later search.
    EXPECT_EQ(rig.Target(0), crystal.crystal);
}

} // namespace
} // namespace game::testing
