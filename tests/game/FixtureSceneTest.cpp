/*
 * Starts the whole application headless on its fixture scene, through the command-line options,
 * and steps it by hand. The tests look scene objects up by name or type and check their state
 * after a number of frames. Static state is cleared before the app is made and again after it is
 * gone, so that one test leaves nothing behind for the next.
 */
#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticState.h"
#include "platform/render/Beam.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/CameraShaker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

class FixtureSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
        CommandLine line;
        // Parse gives a truthy result when it rejects the arguments, so ASSERT_FALSE here means
        // they were accepted.
        ASSERT_FALSE(line.Parse(
            {"--headless", "--fixture", "--seconds", "100", "--profile", profile.Path().string()}));
        app = std::make_unique<App>(line);
        ASSERT_TRUE(app->Start());
    }
    void TearDown() override {
        // The app is destroyed before the static state it ran on is cleared, the reverse of the
        // order in SetUp.
        app.reset();
        StaticState::ResetAll();
    }
    Engine& E() { return app->GetEngine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Step();
    }

    testing_support::ScratchFolder profile;
    std::unique_ptr<App> app;
};

TEST_F(FixtureSceneTest, ShowsEveryFrontEndPiece) {
    Frames(2);
    EXPECT_NE(E().FindObject("Ship"), nullptr);
    auto* beam = E().FindObjectOfType<Beam>();
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->IsOn());
    EXPECT_NE(E().FindObjectOfType<ParticleSystem>(), nullptr);
    bool titled = false;
    for (Text* t : E().FindObjectsOfType<Text>())
        titled |= t->GetText() == "Front-end fixture";
    EXPECT_TRUE(titled);
}

TEST_F(FixtureSceneTest, BoomButtonShakesTheCameraAndClickButtonClicks) {
    Frames(5);
    auto* ui = E().GetModule<UISystem>();
    auto* shaker = E().FindObjectOfType<CameraShaker>();
    ASSERT_NE(shaker, nullptr);
    // The offset is exactly zero at rest, so a non-zero length after the click can only come from
    // the explosion.
    EXPECT_EQ(shaker->PositionOffset(), Vec3(0, 0, 0));

    auto* click = E().FindObject("ClickButton")->GetComponent<Button>();
    EXPECT_TRUE(ui->Click(*click));
    auto* boom = E().FindObject("BoomButton")->GetComponent<Button>();
    ASSERT_TRUE(ui->Click(*boom));
    Frames(6);
    EXPECT_GT(glm::length(shaker->PositionOffset()), 0.0f)
        << "the explosion's shake moves the camera";
    Frames(120);
    EXPECT_LT(glm::length(shaker->PositionOffset()), 1e-3f) << "and fades out again";
}

} // namespace
