/*
 * Checks the vignette in two stages: first the mapping from health share to target strength, on a
 * component outside any scene, then the frame-by-frame approach to that target in a running one.
 */
#include "player/PlayerHealthVignette.h"
#include "platform/render/PostVolume.h"
#include "player/PlayerFixture.h"

using namespace game;
using namespace game::testing;

namespace {

TEST_F(PlayerTest, VignetteIsFullAtLowHealthAndFadesToNone) {
    PlayerHealthVignette vignette; // defaults: full at 20 %, none above 50 %
    // Between the two bounds the value falls linearly: at 0.35 it is (0.5 - 0.35) / (0.5 - 0.2) =
    // 0.5.
    const struct {
        float r;
        float value;
    } cases[] = {{1, 0}, {0.51f, 0}, {0.5f, 0}, {0.35f, 0.5f}, {0.2f, 1}, {0.05f, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_NEAR(vignette.TargetValue(c.r), c.value, 1e-5);
    }
    SetField(vignette, "_minHealthValue", 0.4f);
    SetField(vignette, "_maxHealthValue", 0.4f);
    SetField(vignette, "_maxVignetteValue", 0.8f);
    EXPECT_EQ(vignette.TargetValue(0.4f), 0.8f); // equal bounds: no division, full below
    EXPECT_EQ(vignette.TargetValue(0.41f), 0);
}

TEST_F(PlayerTest, VignetteMovesAtItsSpeedInRealTime) {
    PlayerController& ship = Ship({.health = 100});
    auto& screen = engine->CreateObject("Screen", nullptr, false);
    auto& volume = screen.AddComponent<platform::PostVolume>();
    auto& vignette = screen.AddComponent<PlayerHealthVignette>();
    SetField(vignette, "_volume", &volume);
    SetField(vignette, "_speed", 2.0f);
    SetField(vignette, "_offset", 0.1f);
    engine->FinishBuild(screen);
    ship.TakeDamage(90); // 10 %: full vignette
    // Scaled time stands still from here on, so the steps below have to come from unscaled time:
    // speed 2 times 0.1 s gives 0.2 per frame.
    engine->GetTime().SetTimeScale(0);
    for (float expected : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f}) {
        Frames(1, 0.1f);
        EXPECT_NEAR(vignette.Value(), expected, 1e-5);
        // The offset goes into the weight but not into Value(), and the sum is capped: 0.8 gives
        // 0.9, while 1.0 stays at 1.
        EXPECT_NEAR(volume.Weight(), std::min(1.0f, expected + 0.1f), 1e-5);
    }
}

} // namespace
