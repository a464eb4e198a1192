/*
 * Tests two components of the settings pop-up: the key list, which rebinds actions, and the
 * accessibility page, which steps the text size. Clicks are made with Press and keys go through
 * the input module for whole frames; results are read from the labels, from the live module and
 * from the store. Each Make fills in the fields before Finish builds the pop-up, and stored
 * choices take effect during that build, so a test must write them to the store before it calls
 * Make.
 */
#include "ui/ControlBindings.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "ui/AccessibilitySettings.h"
#include "ui/MiniMapSwitchButton.h"
#include "ui/Settings.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;
using platform::InputAction;
using platform::Key;

namespace {

class ControlBindingsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The module needs the engine, so the base SetUp runs first, and it must be there before
        // Make builds the bindings.
        input = &engine->AddModule<platform::InputModule>();
    }

    // The text sits on a child of the button, where Shown looks for it, and is added before the
    // build is finished.
    platform::Button& AddButton(const std::string& name, platform::SceneObject& parent) {
        auto& o = engine->CreateObject(name, &parent, false);
        o.AddComponent<platform::RectTransform>();
        auto& b = o.AddComponent<platform::Button>();
        engine->CreateObject("Label", &o, false).AddComponent<platform::Text>();
        engine->FinishBuild(o);
        return b;
    }

    /// The settings pop-up with a key list of two rows (Up, Pause) and a reset button; the game's
    /// defaults move Pause to P and Escape.
    ControlBindings& Make() {
        auto& holder = Unbuilt("SettingsPopup");
        auto& panel = engine->CreateObject("Panel", &holder, false);
        auto& settings = holder.AddComponent<Settings>();
        SetField(settings, "_panel", platform::ObjectRef<platform::SceneObject>(&panel));
        // The index is the slot of the binding: up[0] shows {MoveUp, 0} and up[1] shows {MoveUp,
        // 1}.
        for (int i = 0; i < 2; ++i) {
            up[i] = &AddButton("Up" + std::to_string(i), panel);
            pause[i] = &AddButton("Pause" + std::to_string(i), panel);
        }
        reset = &AddButton("Reset", panel);
        auto& c = holder.AddComponent<ControlBindings>();
        // Only Pause is listed, so MoveUp keeps W and Up from the input module's own defaults.
        SetField(c, "_defaults",
                 std::vector<ActionDefault>{{InputAction::Pause, {Key::P, Key::Escape}, {}}});
        std::vector<KeyBindingRow> rows(2);
        rows[0]._action = InputAction::MoveUp;
        rows[0]._buttons = {up[0], up[1]};
        rows[1]._action = InputAction::Pause;
        rows[1]._buttons = {pause[0], pause[1]};
        SetField(c, "_rows", rows);
        SetField(c, "_buttonReset", reset);
        Finish(holder);
        return c;
    }
    // Also used while the settings are closed, as in the first test, which reads the labels before
    // it opens them.
    static std::string Shown(platform::Button* b) {
        return b->Object().GetComponentInChildren<platform::Text>(true)->GetText();
    }
    void Frame() { engine->Frame(1.0f / 60); }
    // A tap takes two frames, one with the key down and one with it up, so that the next tap
    // counts as a new press.
    void Tap(Key k) {
        input->SetKey(k, true);
        Frame();
        input->SetKey(k, false);
        Frame();
    }

    platform::InputModule* input = nullptr;
    platform::Button *up[2] = {}, *pause[2] = {}, *reset = nullptr;
};

TEST_F(ControlBindingsTest, ContentDefaultsAreListedAndDriveTheActions) {
    Make();
    EXPECT_EQ(Shown(up[0]), "W");
    EXPECT_EQ(Shown(up[1]), "Up");
    EXPECT_EQ(Shown(pause[0]), "P");
    EXPECT_EQ(Shown(pause[1]), "Escape");
    Tap(Key::P);
    EXPECT_TRUE(Settings::IsOpen()); // Pause opens the settings...
    Tap(Key::Escape);
    EXPECT_FALSE(Settings::IsOpen()); // ...and closes them
}

TEST_F(ControlBindingsTest, AKeyInUseIsSwappedStoredAndRestoredInTheNextScene) {
    Make();
    Settings::Open();
    // The click only starts the wait for a key, shown as dots; the next key tapped is the one
    // bound.
    up[0]->Press();
    EXPECT_EQ(Shown(up[0]), "...");
    Tap(Key::P); // Pause's key: Up takes it, Pause takes W
    EXPECT_EQ(Shown(up[0]), "P");
    EXPECT_EQ(Shown(pause[0]), "W");
    EXPECT_TRUE(Settings::IsOpen()); // the key chosen did not also pause
    // Both sides of the swap have to be stored. With only Up's P saved, Pause would load its
    // default P as well, and a set that binds a key twice is dropped for the defaults.
    EXPECT_EQ(store->GetString(ControlBindings::StoreKey({InputAction::MoveUp, 0})), "P");
    EXPECT_EQ(store->GetString(ControlBindings::StoreKey({InputAction::Pause, 0})), "W");

    // A new scene (and a fresh start of the bindings) restores them from the store.
    input->Bindings().ResetToDefaults();
    // The live bindings are back at their defaults and the old pop-up is gone, so P and W can only
    // come from the store. The input module outlives this call, and Make points the button members
    // at the new objects.
    engine->DestroyAllExceptKept();
    Make();
    EXPECT_EQ(input->Bindings().KeyAt({InputAction::MoveUp, 0}), Key::P);
    EXPECT_EQ(input->Bindings().KeyAt({InputAction::Pause, 0}), Key::W);
    EXPECT_EQ(Shown(up[0]), "P");
}

TEST_F(ControlBindingsTest, EscapeOrASecondClickCancelsAndResetRestoresTheDefaults) {
    Make();
    Settings::Open();
    up[1]->Press();
    // Escape is also one of Pause's keys, but during the wait it only cancels: it is neither bound
    // nor allowed to close the settings.
    Tap(Key::Escape);
    EXPECT_EQ(Shown(up[1]), "Up");
    EXPECT_TRUE(Settings::IsOpen());
    // The first click starts the wait and the second ends it; a cancelled choice leaves no entry
    // in the store.
    up[1]->Press();
    up[1]->Press();
    EXPECT_EQ(Shown(up[1]), "Up");
    EXPECT_FALSE(store->HasKey(ControlBindings::StoreKey({InputAction::MoveUp, 1})));

    up[1]->Press();
    Tap(Key::I);
    EXPECT_EQ(Shown(up[1]), "I");
    reset->Press();
    EXPECT_EQ(Shown(up[1]), "Up");
    EXPECT_EQ(input->Bindings().KeyAt({InputAction::MoveUp, 1}), Key::Up);
    EXPECT_FALSE(store->HasKey(ControlBindings::StoreKey({InputAction::MoveUp, 1})));
}

TEST_F(ControlBindingsTest, AStoredSetThatBindsAKeyTwiceFallsBackToTheDefaults) {
    store->SetString(ControlBindings::StoreKey({InputAction::MoveUp, 0}), "S"); // S is Down's
    store->SetString(ControlBindings::StoreKey({InputAction::MoveLeft, 0}), "NoSuchKey");
    // Up's stored S clashes with Down's default S, and the name stored for Left is no key, so the
    // three actions end up on W, S and A.
    Make();
    EXPECT_EQ(input->Bindings().KeyAt({InputAction::MoveUp, 0}), Key::W);
    EXPECT_EQ(input->Bindings().KeyAt({InputAction::MoveDown, 0}), Key::S);
    EXPECT_EQ(input->Bindings().KeyAt({InputAction::MoveLeft, 0}), Key::A);
}

class AccessibilitySettingsTest : public WorldTest {
protected:
    AccessibilitySettings& Make() {
        auto& holder = Unbuilt("SettingsPopup");
        first = &engine->CreateObject("Card", &holder);
        page = &engine->CreateObject("More", &holder);
        auto& b = engine->CreateObject("Step", page);
        b.AddComponent<platform::RectTransform>();
        step = &b.AddComponent<platform::Button>();
        value = &engine->CreateObject("Value", page).AddComponent<platform::Text>();
        auto& a = holder.AddComponent<AccessibilitySettings>();
        SetField(a, "_firstPage", platform::ObjectRef<platform::SceneObject>(first));
        SetField(a, "_page", platform::ObjectRef<platform::SceneObject>(page));
        SetField(a, "_buttonTextSize", step);
        SetField(a, "_textSizeText", value);
        // The list gives both the order of the steps and the sizes accepted from the store; the
        // first entry is the fallback.
        SetField(a, "_textSizes", std::vector<int>{100, 125, 150});
        Finish(holder);
        return a;
    }
    platform::SceneObject *first = nullptr, *page = nullptr;
    platform::Button* step = nullptr;
    platform::Text* value = nullptr;
};

TEST_F(AccessibilitySettingsTest, TextSizeCyclesIsStoredAndAppliedToTheUi) {
    // A stored 130 lies between two listed sizes but gives 100, not the nearest one, and so does a
    // negative number.
    const struct {
        int stored; // 0: none
        int shown;
    } cases[] = {{0, 100}, {125, 125}, {150, 150}, {130, 100}, {-5, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // SetUp is run again by hand so that each case starts over; the UI module must then be
        // added anew, and before Make, because the scale is checked right after the build without
        // a frame. A stored 125 gives a scale of 1.25.
        SetUp();
        auto& ui = engine->AddModule<platform::UISystem>(*engine);
        if (c.stored) store->SetInt(AccessibilitySettings::TextSizeKey, c.stored);
        AccessibilitySettings& a = Make();
        EXPECT_EQ(a.TextSize(), c.shown);
        EXPECT_FLOAT_EQ(ui.TextScale(), static_cast<float>(c.shown) / 100);
        EXPECT_EQ(value->GetText(), std::to_string(c.shown) + "%");
    }
    SetUp();
    auto& ui = engine->AddModule<platform::UISystem>(*engine);
    // The step button sits on the second page, which starts hidden, so that page is shown first.
    Make().ShowPage(true);
    // Nothing is stored, so the steps start from 100.
    for (int expected : {125, 150, 100}) { // after the last, the first again
        step->Press();
        EXPECT_EQ(store->GetInt(AccessibilitySettings::TextSizeKey, 0), expected);
        EXPECT_FLOAT_EQ(ui.TextScale(), static_cast<float>(expected) / 100);
    }
}

TEST_F(AccessibilitySettingsTest, OpensOnTheFirstPageAndGoesBackThereWhenClosed) {
    AccessibilitySettings& a = Make();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(page->ActiveSelf());
    a.ShowPage(true);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(page->ActiveSelf());
    // This fixture builds no Settings and opens none, so a single frame is enough for the
    // component to find the pop-up closed and return to the first page.
    engine->Frame(1.0f / 60); // the pop-up is closed
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(page->ActiveSelf());
}

} // namespace
