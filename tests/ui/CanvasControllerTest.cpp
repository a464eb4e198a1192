/*
 * Checks the static list of live CanvasController instances, that Hide and Show reach every canvas
 * in it, and that the HUD buttons open the tickets panel and the settings. Objects with references
 * to fill in are made with Unbuilt, given their fields and only then passed to Finish. A destroyed
 * controller is looked for again only after a frame has run.
 */
#include "ui/CanvasController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/InAppsPanel.h"
#include "ui/Settings.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class CanvasControllerTest : public WorldTest {
protected:
    // The canvas is already on the object when the controller is added; GetCanvas() is expected to
    // return it.
    CanvasController& MakeHud(const std::string& name) {
        auto& o = engine->CreateObject(name);
        o.AddComponent<platform::Canvas>();
        return o.AddComponent<CanvasController>();
    }
};

TEST_F(CanvasControllerTest, RegistersEveryLiveCanvasInCreationOrder) {
    CanvasController& a = MakeHud("A");
    CanvasController& b = MakeHud("B");
    CanvasController& c = MakeHud("C");
    EXPECT_EQ(CanvasController::Instance(), &c);
    EXPECT_EQ(CanvasController::Instances(), (std::vector<CanvasController*>{&a, &b, &c}));
    // Removing the middle one shows that the others keep their order.
    engine->Destroy(b.Object());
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

    // This canvas joins after Hide and is switched off by hand, so Show has to work from the
    // current list, without B and with Late, and not from the one Hide went through.
    CanvasController& late = MakeHud("Late");
    late.GetCanvas()->SetEnabled(false);
    engine->Destroy(b.Object());
    engine->Frame(1.0f / 60);
    a.Show();
    EXPECT_TRUE(a.GetCanvas()->Enabled());
    EXPECT_TRUE(late.GetCanvas()->Enabled());
}

TEST_F(CanvasControllerTest, HudButtonsOpenTheTicketsPanelAndTheSettings) {
    auto& o = Unbuilt("Hud");
    o.AddComponent<platform::Canvas>();
    auto& shopButton = engine->CreateObject("Shop", &o, false).AddComponent<platform::Button>();
    auto& settingsButton =
        engine->CreateObject("Settings", &o, false).AddComponent<platform::Button>();
    auto& controller = o.AddComponent<CanvasController>();
    SetField(controller, "_shopButton", platform::ObjectRef<platform::Button>(&shopButton));
    SetField(controller, "_settingsButton", platform::ObjectRef<platform::Button>(&settingsButton));
    Finish(o);

    // Neither the panel nor the settings exist yet, so both handlers must cope with a missing
    // target.
    shopButton.Press(); // no panel in the scene (the tutorial): nothing happens
    settingsButton.Press();
    EXPECT_FALSE(Settings::IsOpen());

    auto& tickets = Unbuilt("Tickets");
    auto& panel = tickets.AddComponent<InAppsPanel>();
    // The controller refers to the shop button by its Button component and the panel by its scene
    // object; SetField insists on the matching reference type for each.
    SetField(panel, "_button", platform::ObjectRef<platform::SceneObject>(&shopButton.Object()));
    Finish(tickets);
    auto& popup = Unbuilt("SettingsPopup");
    auto& settings = popup.AddComponent<Settings>();
    SetField(settings, "_panel",
             platform::ObjectRef<platform::SceneObject>(&engine->CreateObject("Panel", &popup)));
    Finish(popup);
    ASSERT_FALSE(panel.IsOpen()) << "the panel hides itself when created";

    shopButton.Press();
    EXPECT_TRUE(panel.IsOpen());
    settingsButton.Press();
    EXPECT_TRUE(Settings::IsOpen());
    // The open state is static and not tied to this fixture, so it is closed again here.
    Settings::Hide();
}

} // namespace
