/*
 * Checks the list that HUD controllers share and the calls that work through it. Each controller
 * joins the list when it is created and leaves it when its object is destroyed, and hiding or
 * showing through one of them reaches the canvases of all. The HUD buttons reach their panels
 * through static openers, which do nothing until a panel binds them.
 */
#include "ui/CanvasController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class CanvasControllerTest : public WorldTest {
protected:
    CanvasController& MakeHud(const std::string& name) {
        auto& o = engine->CreateObject(name);
        // The canvas is added first, so it is already on the object when the controller arrives.
        o.AddComponent<platform::Canvas>();
        return o.AddComponent<CanvasController>();
    }
};

TEST_F(CanvasControllerTest, RegistersEveryLiveCanvasInCreationOrder) {
    CanvasController& a = MakeHud("A");
    CanvasController& b = MakeHud("B");
    CanvasController& c = MakeHud("C");
    // The single instance is the newest controller, while the list keeps them all, oldest first.
    EXPECT_EQ(CanvasController::Instance(), &c);
    EXPECT_EQ(CanvasController::Instances(), (std::vector<CanvasController*>{&a, &b, &c}));
    engine->Destroy(b.Object());
    // A frame runs after the destroy and before the list is read again.
    engine->Frame(1.0f / 60);
    EXPECT_EQ(CanvasController::Instances(), (std::vector<CanvasController*>{&a, &c}));
}

TEST_F(CanvasControllerTest, HideAndShowActOnEveryCanvasRegisteredAtTheTime) {
    CanvasController& a = MakeHud("A");
    CanvasController& b = MakeHud("B");
    b.Hide(); // called on any controller, acts on all
    EXPECT_FALSE(a.GetCanvas()->Enabled());
    EXPECT_FALSE(b.GetCanvas()->Enabled());
    EXPECT_TRUE(a.Object().ActiveSelf()); // objects stay active

    CanvasController& late = MakeHud("Late");
    // This canvas was not there for the Hide above, so it is switched off by hand to give Show
    // something to change.
    late.GetCanvas()->SetEnabled(false);
    engine->Destroy(b.Object());
    engine->Frame(1.0f / 60);
    a.Show();
    EXPECT_TRUE(a.GetCanvas()->Enabled());
    EXPECT_TRUE(late.GetCanvas()->Enabled());
}

TEST_F(CanvasControllerTest, HudButtonsOpenTheShopAndTheSettings) {
    int shop = 0, settings = 0;
    // The object stays unbuilt until Finish, so the button references are in place before the
    // controller starts.
    auto& o = Unbuilt("Hud");
    o.AddComponent<platform::Canvas>();
    auto& shopButton = engine->CreateObject("Shop", &o, false).AddComponent<platform::Button>();
    auto& settingsButton =
        engine->CreateObject("Settings", &o, false).AddComponent<platform::Button>();
    auto& controller = o.AddComponent<CanvasController>();
    SetField(controller, "_shopButton", platform::ObjectRef<platform::Button>(&shopButton));
    SetField(controller, "_settingsButton", platform::ObjectRef<platform::Button>(&settingsButton));
    Finish(o);

    shopButton.Press(); // no panel yet: nothing happens
    auto shopPanel = CanvasController::ShopOpener.Bind([&] { ++shop; });
    auto settingsPanel = CanvasController::SettingsOpener.Bind([&] { ++settings; });
    shopButton.Press();
    settingsButton.Press();
    settingsButton.Press();
    // One, not two: the press made before the opener was bound is dropped, not kept for later.
    EXPECT_EQ(shop, 1);
    EXPECT_EQ(settings, 2);
}

} // namespace
