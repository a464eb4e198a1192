/*
 * Builds UI components from JSON content, reads the loaded values back, and checks that content
 * errors say where they occurred. The fixture registers the UI types, writes a small animator file
 * into a temporary content folder and loads it; LoadScene then wraps a test's object list in a
 * scene file and loads that. One test reads fields from the live components of a large scene, the
 * other compares exact error messages. The order is types, then assets, then scenes, because a
 * scene names both component types and assets.
 */
#include "UiFixture.h"

#include "platform/content/ContentFixtures.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace uitest;

namespace {

class UiTypesTest : public UiFixture {
public:
    void SetUp() override {
        // Registration comes before LoadAll and before any scene load, so the type names in the
        // JSON can be resolved.
        TypeRegistry::Get().Include(&RegisterUiTypes);
        content.Write("animators/blink.json", R"({"parameters": [{"name": "On", "type": "Bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Off"}]}]})");
        ASSERT_TRUE(db.LoadAll());
    }
    // Takes the inside of the "objects" array, without its brackets. Each call overwrites
    // scenes/main.json, so a later load in the same test reads the new objects and not the earlier
    // ones.
    ContentStatus LoadScene(const std::string& objects) {
        content.Write("scenes/main.json", R"({"objects": [)" + objects + "]}");
        return scenes.LoadSceneNow("main");
    }
    contenttest::TempContent content;
    // Members are initialised in the order they are declared: db needs the root of content, and
    // the scene manager below needs db. Reordering them would use a member before it is
    // constructed.
    AssetDatabase db{content.Root()};
    SceneManager& scenes = engine.AddModule<SceneManager>(engine, db);
};

// One scene covers the field forms the loader has to read: numbers, booleans, enum names, vectors,
// nested padding, colours as hex or as arrays, asset names and object paths.
TEST_F(UiTypesTest, EveryUiComponentLoadsFromContent) {
    ContentStatus s = LoadScene(R"({"name": "Hud", "components": [
          {"type": "Canvas", "fields": {"_referenceShortSide": 540}}, {"type": "RectTransform"}],
        "children": [
          {"name": "Panel", "components": [
             {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1],
                                                  "_offsetMin": [10, 20], "_offsetMax": [-10, -20]}},
             {"type": "Image", "fields": {"_sprite": "rounded:24", "_color": "#20304080",
                                          "_type": "Filled", "_fillMethod": "Radial360",
                                          "_fillOrigin": "Top", "_fillAmount": 0.25,
                                          "_raycastTarget": false}},
             {"type": "VerticalLayoutGroup", "fields": {"_spacing": 8, "_fitHeight": true,
                 "_padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}, "_childAlignment": "Center"}},
             {"type": "Animator", "fields": {"_controller": {"asset": "animators/blink"}, "_speed": 2,
                                             "_unscaledTime": true}}]},
          {"name": "Buy", "components": [
             {"type": "RectTransform", "fields": {"_sizeDelta": [300, 90], "_pivot": [0, 1]}},
             {"type": "Image"},
             {"type": "Button", "fields": {"_interactable": false, "_transition": "ColorTint",
                                           "_targetGraphic": {"ref": "Hud/Buy"},
                                           "_disabledColor": [0.5, 0.5, 0.5, 0.25]}}],
           "children": [{"name": "Label", "components": [{"type": "RectTransform"},
             {"type": "Text", "fields": {"_text": "<color=#FFD700FF>250</color>", "_fontSize": 32,
                                         "_alignment": "MiddleLeft", "_color": [1, 1, 1, 1]}}]}]},
          {"name": "List", "components": [{"type": "RectTransform"},
             {"type": "ScrollRect", "fields": {"_content": {"ref": "Hud/List/Rows"}, "_inertia": false,
                                               "_decelerationRate": 0.2, "_scrollSensitivity": 30}}],
           "children": [{"name": "Rows", "components": [{"type": "RectTransform"}]}]},
          {"name": "Stick", "components": [{"type": "RectTransform"},
             {"type": "Joystick", "fields": {"_radius": 120, "_deadZone": 0.2, "_alwaysVisible": true}}]}]})");
    // Stops here on a failed load, since the lookups below dereference what they find.
    ASSERT_TRUE(s) << s.Error().Message();

    EXPECT_FLOAT_EQ(engine.FindObjectOfType<Canvas>()->ScaleFactor(), 1); // 540 / 540
    auto* panel = engine.FindObject("Panel")->GetComponent<RectTransform>();
    // The panel's anchors span the whole 540x960 screen and its offsets move the edges inward, at
    // a scale of 1: x starts at 10, y at 20, the width is 540 - 10 - 10 = 520 and the height 960 -
    // 20 - 20 = 920.
    ExpectRectNear(panel->GetScreenRect(), {10, 20, 520, 920});
    auto* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->SpriteName(), "rounded:24");
    EXPECT_EQ(image->Type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->RaycastTarget());
    // The last hex pair of #20304080 is the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(image->GetColor().a, 128 / 255.0f, 1e-6f);
    auto* group = panel->GetComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(group->Spacing(), 8);
    EXPECT_FLOAT_EQ(group->Padding().bottom, 4);
    auto* animator = panel->GetComponent<Animator>();
    // Compares pointers: the animator must refer to the database's own controller, not to an equal
    // one.
    EXPECT_EQ(animator->Controller(), db.Find<AnimatorController>("animators/blink"));
    EXPECT_FLOAT_EQ(animator->Speed(), 2);
    // "Off" is the one state of the controller's single layer, so the animator has to be in it
    // straight after loading.
    EXPECT_TRUE(animator->IsInState("Off"));

    auto* buy = engine.FindObject("Buy")->GetComponent<Button>();
    EXPECT_FALSE(buy->Interactable());
    // The button is not interactable and tints its target graphic. The Image sets no colour in the
    // JSON, so the alpha drawn is the 0.25 of _disabledColor.
    EXPECT_FLOAT_EQ(buy->GetComponent<Image>()->DrawColor().a, 0.25f);
    auto* label = engine.FindObject("Label")->GetComponent<Text>();
    EXPECT_EQ(StripColorMarkup(label->GetText()), "250");
    EXPECT_FLOAT_EQ(label->FontSize(), 32);
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleLeft);

    auto* scroll = engine.FindObject("List")->GetComponent<ScrollRect>();
    // The reference names a child that appears later in the JSON than the component holding it, so
    // it has to resolve to an object further down the scene.
    EXPECT_EQ(scroll->Content(), engine.FindObject("Rows")->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(scroll->ScrollSensitivity(), 30);
    EXPECT_NE(engine.FindObject("Stick")->GetComponent<Joystick>(), nullptr);
}

TEST_F(UiTypesTest, ControllerErrorsNameTheirFileAndAMissingControllerStopsTheScene) {
    // Written after SetUp has loaded db, so db stays usable for the scene load below. The separate
    // database reads the same folder again and meets the bad file.
    content.Write("assets/other.json",
                  R"({"type": "AnimatorController", "fields": {"layers": []}})");
    AssetDatabase broken{content.Root()};
    ContentStatus s = broken.LoadAll();
    ASSERT_FALSE(s);
    // The message gives the file, then the field, then the reason, so an author can find the
    // mistake without a debugger.
    EXPECT_EQ(s.Error().Message(),
              "content/assets/other.json: layers: a controller needs at least one layer");
    s = LoadScene(
        R"({"name": "A", "components": [{"type": "Animator", "fields": {"_controller": {"asset": "animators/none"}}}]})");
    ASSERT_FALSE(s);
    // For a scene the place is more exact: object path, then # and the component type, then the
    // field.
    EXPECT_EQ(s.Error().Message(),
              "content/scenes/main.json: A#Animator._controller: unknown asset 'animators/none'");
}

} // namespace
