/*
 * Checks the components that set the frame rate, reduce the screen resolution and display the
 * screen size. The first two pass their wishes to the Device module, which the fixture adds so the
 * tests can read them back.
 */
#include "platform/services/Device.h"
#include "platform/ui/Text.h"
#include "ui/FPSUnlocker.h"
#include "ui/ResolutionHelper.h"
#include "ui/ResolutionText.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class FrameSettingsTest : public WorldTest {
protected:
    void SetUp() override {
        // The base class goes first because it makes the engine that the device is added to.
        WorldTest::SetUp();
        device = &engine->AddModule<platform::Device>();
    }
    platform::Device* device = nullptr;
};

TEST_F(FrameSettingsTest, UnlockerSetsTargetAndVerticalSyncWhenFirstRun) {
    auto& o = Unbuilt("Unlocker");
    auto& u = o.AddComponent<FPSUnlocker>();
    SetField(u, "_targetFPS", 120);
    SetField(u, "_vSyncCount", 0);
    Finish(o);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(device->TargetFrameRate(), 120);
    EXPECT_EQ(device->VSyncCount(), 0);
}

TEST_F(FrameSettingsTest, ScreenIsReducedOncePerRunWhateverTheNumberOfHelpers) {
    engine->GetScreen().SetSize(1080, 2340);
    engine->CreateObject("Helper").AddComponent<ResolutionHelper>();
    EXPECT_EQ(device->RequestedResolution(), (platform::Device::Resolution{540, 1170, true}));
    // The screen now has the reduced size, as after a real change. A second reduction would ask
    // for 270x585.
    engine->GetScreen().SetSize(540, 1170);
    engine->CreateObject("SecondScene").AddComponent<ResolutionHelper>();
    EXPECT_EQ(device->RequestedResolution(), (platform::Device::Resolution{540, 1170, true}));

    // Odd sizes truncate.
    SetUp();
    // SetUp has begun a new run, so one reduction is due again: 1081 / 2 = 540.5 gives 540, and
    // 2341 / 2 = 1170.5 gives 1170.
    engine->GetScreen().SetSize(1081, 2341);
    engine->CreateObject("Helper").AddComponent<ResolutionHelper>();
    EXPECT_EQ(device->RequestedResolution(), (platform::Device::Resolution{540, 1170, true}));
}

TEST_F(FrameSettingsTest, ResolutionTextShowsTheScreenSize) {
    engine->GetScreen().SetSize(540, 960);
    auto& o = engine->CreateObject("Label");
    auto& text = o.AddComponent<platform::Text>();
    o.AddComponent<ResolutionText>();
    // The label is read only after a frame, which gives the component its chance to write the
    // text.
    engine->Frame(1.0f / 60);
    EXPECT_EQ(text.GetText(), "540x960");
}

} // namespace
