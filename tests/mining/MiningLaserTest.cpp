/*
 * Checks that a mining beam's particles take the bonus speed and colour when a bonus starts and
 * get their own back when it stops.
 */
#include "MiningFixture.h"

#include "mining/MiningLaser.h"
#include "platform/render/ParticleSystem.h"

namespace game::testing {
namespace {

TEST_F(MiningTest, MiningLaserShowsTheBonusLookAndPutsTheBeamsOwnBack) {
    auto& o = engine->CreateObject("Beam", nullptr, false);
    auto& particles = o.AddComponent<platform::ParticleSystem>();
    particles.SetSimulationSpeed(1.5f);
    particles.SetStartColor({0.2f, 0.9f, 1, 1});
    auto& laser = o.AddComponent<MiningLaser>();
    SetField(laser, "_bonusSimulationSpeed", 3.0f);
    SetField(laser, "_bonusColor", platform::Color{1, 0.5f, 0, 1});
    engine->FinishBuild(o);

    // The second round catches a bonus look saved as the beam's own: stopping would then leave the
    // speed at 3 instead of 1.5.
    for (int round = 0; round < 2; ++round) {
        laser.BonusActivated();
        EXPECT_FLOAT_EQ(particles.SimulationSpeed(), 3);
        EXPECT_EQ(particles.StartColor(), platform::Color(1, 0.5f, 0, 1));
        laser.BonusStopped();
        EXPECT_FLOAT_EQ(particles.SimulationSpeed(), 1.5f);
        EXPECT_EQ(particles.StartColor(), platform::Color(0.2f, 0.9f, 1, 1));
    }
}

} // namespace
} // namespace game::testing
