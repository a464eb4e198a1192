// What listens to the real bonuses: the cargo bar during the capacity bonus (wider by the
// multiplier, bonus colour with each indicator's own alpha, all put back at the end, a restored
// run shown at once), the mining beams during the mining-power bonus, and the player's engine
// flame during the speed bonus (and no bonus colour once the bonus is gone).
#include "BonusFixture.h"
#include "bonuses/BonusCapacity.h"
#include "bonuses/BonusCapacityIndicator.h"
#include "bonuses/BonusMiningPower.h"
#include "bonuses/BonusSpeed.h"
#include "mining/MiningLaser.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/Booster.h"

namespace game::testing {
namespace {

using platform::Color;

// Fully opaque, while one of the bar's two images is half transparent. That difference shows
// whether an indicator keeps its own alpha.
const Color BarBonus{1, 0.8f, 0.2f, 1};

class BonusListeners : public BonusTest {
protected:
    // Pointers into objects the engine owns, good until the scene is torn down.
    struct Bar {
        platform::RectTransform* rect = nullptr;
        platform::Image* first = nullptr;
        platform::Image* second = nullptr;
    };

    /// The cargo bar, 200 units wide, with two indicators of their own colours and alphas.
    Bar CargoBar() {
        auto& root = engine->CreateObject("CargoBar", nullptr, false);
        Bar bar;
        bar.rect = &root.AddComponent<platform::RectTransform>();
        bar.rect->SetSizeDelta({200, 30});
        bar.first = &engine->CreateObject("Fill", &root, false).AddComponent<platform::Image>();
        bar.first->SetColor({0.2f, 0.9f, 0.3f, 1});
        bar.second = &engine->CreateObject("Frame", &root, false).AddComponent<platform::Image>();
        bar.second->SetColor({0.1f, 0.1f, 0.1f, 0.5f});
        // Width and colours are set before the indicator is added and the build finished, so they
        // are the values it has to return to after the bonus.
        auto& indicator = root.AddComponent<BonusCapacityIndicator>();
        SetField(indicator, "_colorBonus", BarBonus);
        SetField(indicator, "_indicators",
                 std::vector<platform::ObjectRef<platform::Image>>{
                     platform::ObjectRef<platform::Image>(bar.first),
                     platform::ObjectRef<platform::Image>(bar.second)});
        engine->FinishBuild(root);
        return bar;
    }

    // A multiplier of 1.5 takes the 200 wide bar to 300.
    BonusCapacity* Capacity(float duration = 5) {
        return MakeBonus<BonusCapacity>(
                   duration, 0, [](BonusCapacity& b) { SetField(b, "_capacityMultiplier", 1.5f); })
            .bonus;
    }
};

TEST_F(BonusListeners, CargoBarWidensAndTakesTheBonusColourWhileTheCapacityBonusRuns) {
    ShipWithRig();
    BonusCapacity* bonus = Capacity();
    Bar bar = CargoBar();
    Frames(1);
    ASSERT_FLOAT_EQ(bar.rect->Size().x, 200);

    bonus->Activate();
    // Checked with no frame in between, so the bar has to react within the Activate call itself.
    EXPECT_FLOAT_EQ(bar.rect->Size().x, 300) << "width times the multiplier";
    EXPECT_FLOAT_EQ(bar.rect->Size().y, 30) << "height kept";
    EXPECT_EQ(bar.first->GetColor(), BarBonus);
    // Red, green and blue come from the bonus colour and the 0.5 is the image's own alpha.
    EXPECT_EQ(bar.second->GetColor(), (Color{1, 0.8f, 0.2f, 0.5f})) << "own alpha kept";

    bonus->Activate(); // a second activation while it runs changes nothing more
    // Still 300. Applying the multiplier to the widened bar would give 450.
    EXPECT_FLOAT_EQ(bar.rect->Size().x, 300);

    // The second activation adds its 5 seconds to the first, so the run lasts 10 and this wait
    // ends just after it.
    engine->RunFor(10.5f);
    ASSERT_FALSE(bonus->Active());
    EXPECT_FLOAT_EQ(bar.rect->Size().x, 200);
    EXPECT_EQ(bar.first->GetColor(), (Color{0.2f, 0.9f, 0.3f, 1}));
    EXPECT_EQ(bar.second->GetColor(), (Color{0.1f, 0.1f, 0.1f, 0.5f}));
}

TEST_F(BonusListeners, CargoBarShowsARunRestoredBeforeItFirstRan) {
    // Stores 20 seconds under the bonus's own name before the bonus exists, as an earlier session
    // would have left them.
    store->SetFloat(BonusTypeName(BonusType::Capacity), 20);
    ShipWithRig();
    BonusCapacity* bonus = Capacity();
    Frames(1); // the bonus restores its run at its first run
    ASSERT_TRUE(bonus->Active());
    // Built only after the bonus is running, so the bar has missed the start and must take the
    // state from the bonus at its own first run.
    Bar bar = CargoBar();
    Frames(1);
    EXPECT_FLOAT_EQ(bar.rect->Size().x, 300);
    EXPECT_EQ(bar.first->GetColor(), BarBonus);
}

TEST_F(BonusListeners, MiningBeamsSpeedUpAndTakeTheBonusColourWhileMiningPowerRuns) {
    ShipWithRig();
    BonusMiningPower* bonus = MakeBonus<BonusMiningPower>(5).bonus;
    auto& beamObject = engine->CreateObject("Beam", nullptr, false);
    auto& beam = beamObject.AddComponent<platform::ParticleSystem>();
    // A speed other than 1, so that putting back a default in place of the beam's own value would
    // be noticed.
    beam.SetSimulationSpeed(1.25f);
    beam.SetStartColor({0.3f, 0.8f, 1, 1});
    auto& laser = beamObject.AddComponent<MiningLaser>();
    SetField(laser, "_bonusSimulationSpeed", 3.0f);
    SetField(laser, "_bonusColor", Color{1, 0.4f, 0.1f, 1});
    engine->FinishBuild(beamObject);
    Frames(1);

    // As with the bar, speed and colour are expected to change at once, without a frame.
    bonus->Activate();
    EXPECT_FLOAT_EQ(beam.SimulationSpeed(), 3);
    EXPECT_EQ(beam.StartColor(), (Color{1, 0.4f, 0.1f, 1}));
    engine->RunFor(5.5f);
    ASSERT_FALSE(bonus->Active());
    EXPECT_FLOAT_EQ(beam.SimulationSpeed(), 1.25f);
    EXPECT_EQ(beam.StartColor(), (Color{0.3f, 0.8f, 1, 1}));
}

TEST_F(BonusListeners, PlayersFlameFollowsTheSpeedBonusAndForgetsItWhenTheBonusIsGone) {
    PlayerController& ship = ShipWithRig();
    auto speed = MakeBonus<BonusSpeed>(5);
    // A child of the ship, since it is the player's own flame that follows the bonus.
    auto& flame = engine->CreateObject("Flame", &ship.Object(), false);
    auto& particles = flame.AddComponent<platform::ParticleSystem>();
    particles.SetStartColor({1, 0.5f, 0.1f, 1});
    auto& booster = flame.AddComponent<Booster>();
    SetField(booster, "_colorBonus", Color{0.2f, 0.6f, 1, 1});
    engine->FinishBuild(flame);
    Frames(2);
    EXPECT_EQ(particles.StartColor(), (Color{1, 0.5f, 0.1f, 1}));

    speed.bonus->Activate();
    // The flame is given frames to take up the change, unlike the bar and the beams, which are
    // checked straight after Activate.
    Frames(2);
    EXPECT_EQ(particles.StartColor(), (Color{0.2f, 0.6f, 1, 1}));
    engine->RunFor(5.5f);
    EXPECT_EQ(particles.StartColor(), (Color{1, 0.5f, 0.1f, 1})) << "the run ended";

    speed.bonus->Activate();
    Frames(2);
    // The bonus is destroyed two frames into a 5 second run, so the flame can lose the colour only
    // because the bonus is gone, not because its time ran out. It must also cope with a bonus that
    // no longer exists.
    engine->DestroyImmediate(speed.Object());
    Frames(2);
    EXPECT_EQ(particles.StartColor(), (Color{1, 0.5f, 0.1f, 1})) << "no bonus, no bonus colour";
}

} // namespace
} // namespace game::testing
