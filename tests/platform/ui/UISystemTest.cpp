#include "UiFixture.h"

#include "platform/ui/Animator.h"

using namespace uitest;

namespace {

class UISystemTest : public UiFixture {
public:
    /// The colours of the drawn quads, in draw order (one entry per quad).
    std::vector<float> DrawnReds() {
        const DrawList2D& list = ui.BuildDrawList();
        std::vector<float> reds;
        // Each image here is one quad of four vertices, so the first vertex of every four stands
        // for it. A partly filled or multi-quad image would break this count.
        for (size_t i = 0; i < list.vertices.size(); i += 4)
            reds.push_back(list.vertices[i].color.r);
        return reds;
    }
    // The red value serves as the image's identity, so it has to be unique within a test.
    Image& Tinted(const char* name, SceneObject& parent, float red) {
        Image& img = MakeImage(name, parent);
        img.SetColor({red, 1, 1, 1});
        return img;
    }
};

TEST_F(UISystemTest, CanvasesDrawInCreationOrderWithChildrenAfterTheirParent) {
    SceneObject& back = MakeCanvas("Back");
    SceneObject& front = MakeCanvas("Front");
    Image& panel = Tinted("Panel", back, 0.1f);
    Tinted("Icon", panel.Object(), 0.2f);
    Tinted("Later", back, 0.3f);
    Tinted("Top", front, 0.4f);
    // Panel, its child Icon, the next sibling Later, then the front canvas: a whole subtree is
    // drawn before what follows it.
    const std::vector<float> order{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(DrawnReds(), order);

    // Switched off and on again, the back canvas keeps its place behind the front one.
    back.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(DrawnReds(), std::vector<float>{0.4f});
    back.GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(DrawnReds(), order);
    // Unlike the canvas switch above, no list is built between off and on, so the place must also
    // survive a change the walk never saw.
    back.SetActive(false);
    back.SetActive(true);
    EXPECT_EQ(DrawnReds(), order);
}

// Layers stack whatever the creation order; within a layer the sorting and creation orders hold.
TEST_F(UISystemTest, LayersStackLabelsUnderHudUnderPanelsUnderPopupsUnderOverlays) {
    const std::pair<CanvasLayer, float> made[] = {{CanvasLayer::Overlay, 0.5f},
                                                  {CanvasLayer::Popup, 0.4f},
                                                  {CanvasLayer::Panel, 0.3f},
                                                  {CanvasLayer::Hud, 0.2f},
                                                  {CanvasLayer::World, 0.1f}};
    for (const auto& [layer, red] : made) {
        SceneObject& canvas = MakeCanvas();
        canvas.GetComponent<Canvas>()->SetLayer(layer);
        Tinted("Fill", canvas, red);
    }
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));

    // A world label made after the HUD still draws under it; a culled one draws not at all.
    SceneObject& label = MakeCanvas("Label");
    label.GetComponent<Canvas>()->SetLayer(CanvasLayer::World);
    Image& text = Tinted("Text", label, 0.05f);
    Tinted("Shadow", text.Object(), 0.06f);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.05f, 0.06f, 0.2f, 0.3f, 0.4f, 0.5f}));
    text.GetComponent<RectTransform>()->SetCulled(true);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
}

// The layout listing: what is drawn on screen, where, on which layer, and what takes taps.
TEST_F(UISystemTest, ElementsListWhatIsDrawnOnScreenWithItsLayerAndTaps) {
    SetScreen(540, 960); // canvas 1080 x 1920: half a pixel per unit
    SceneObject& hud = MakeCanvas("Hud");
    int clicks = 0;
    MakeButton("Gear", hud, {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {80, 60}}, clicks);
    Image& deco = MakeImage("Deco", hud, {{0, 0}, {0, 0}, {0, 0}, {300, 200}, {40, 40}});
    deco.SetRaycastTarget(false);
    MakeImage("Clear", hud).SetAlpha(0);                                     // draws nothing
    MakeImage("Away", hud, {{0, 0}, {0, 0}, {0, 0}, {5000, 200}, {40, 40}}); // off screen
    SceneObject& label = MakeCanvas("Label");
    label.GetComponent<Canvas>()->SetLayer(CanvasLayer::World);
    MakeImage("Sign", label, {{0, 0}, {0, 0}, {0, 0}, {600, 600}, {100, 20}});

    const std::vector<UiElement> elements = ui.Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].path, "Label/Sign"); // the world layer draws first
    EXPECT_EQ(elements[0].layer, CanvasLayer::World);
    EXPECT_EQ(elements[1].path, "Hud/Gear");
    EXPECT_EQ(elements[1].canvas, "Hud");
    EXPECT_EQ(elements[1].drawOrder, 1);
    EXPECT_TRUE(elements[1].takesTaps);
    EXPECT_TRUE(elements[1].control);
    EXPECT_NEAR(elements[1].rect.x, 50, 1e-3f);
    EXPECT_NEAR(elements[1].rect.y, 100, 1e-3f);
    EXPECT_NEAR(elements[1].rect.width, 40, 1e-3f);
    EXPECT_NEAR(elements[1].rect.height, 30, 1e-3f);
    EXPECT_EQ(elements[2].path, "Hud/Deco");
    EXPECT_FALSE(elements[2].takesTaps);
    EXPECT_FALSE(elements[2].control);
}

// The walk keeps each object's UI components; what is attached or destroyed after a walk must
// show in the next one.
TEST_F(UISystemTest, GraphicsAddedOrDestroyedAfterAWalkShowInTheNext) {
    SceneObject& canvas = MakeCanvas();
    Image& panel = Tinted("Panel", canvas, 0.1f);
    // Kept because only the image component is destroyed below; its object lives on and gets a
    // child later.
    SceneObject& panelObject = panel.Object();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f}));
    Image& badge = panelObject.AddComponent<Image>();
    badge.SetColor({0.3f, 1, 1, 1});
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.3f}));
    engine.Destroy(panel);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.3f})); // pending destruction is not drawn
    // The frame completes the destruction, and the badge must still be drawn once the first image
    // is really gone.
    engine.Frame(Frame);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.3f}));
    Tinted("Late", panelObject, 0.5f);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.3f, 0.5f}));
}

// A run that never draws (headless) still walks the UI for tap rectangles; what it keeps for
// the walks must not grow with every label made and destroyed over a long run.
TEST_F(UISystemTest, WalksWithoutDrawingKeepNoEntriesOfDestroyedObjects) {
    SceneObject& canvas = MakeCanvas();
    canvas.GetComponent<Canvas>()->SetLayer(CanvasLayer::Panel);
    for (int frame = 0; frame < 2000; ++frame) {
        Image& label = MakeImage("Label", canvas);
        ASSERT_EQ(ui.TapRects(CanvasLayer::Panel).size(), 1u);
        engine.Destroy(label.Object());
        engine.Frame(Frame);
    }
    EXPECT_LT(ui.CachedObjectCount(), 300u);
}

TEST_F(UISystemTest, TheFrameBuildsADrawListOnlyForASink) {
    SceneObject& canvas = MakeCanvas();
    Tinted("Panel", canvas, 0.1f);
    // Checked through GetDrawList, since BuildDrawList would build the list itself and hide
    // whether the frame did.
    engine.Frame(Frame);
    EXPECT_TRUE(ui.GetDrawList().vertices.empty()); // nothing would draw it
    size_t received = 0;
    ui.SetOverlaySink([&](const DrawList2D& list) { received = list.vertices.size(); });
    engine.Frame(Frame);
    EXPECT_EQ(received, 4u);
    EXPECT_EQ(ui.GetDrawList().vertices.size(), 4u);
}

// Uses no fixture, because the fixture adds the UI system before any object can exist.
TEST(UISystemModule, RunsWidgetsThatExistedBeforeItWasAdded) {
    Engine engine;
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<Image>();
    AnimatorController pulse;
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states.resize(1);
    layer.states[0].name = "Grow";
    AnimatorTrack grow;
    grow.property = AnimatorProperty::Scale;
    // Runs from 1 at time 0 to 2 at time 1, so the frame of 0.25 seconds below gives a scale of
    // 1.25.
    grow.curve = Curve::Linear(0, 1, 1, 2);
    layer.states[0].tracks.push_back(grow);
    // The braces copy the layer, so its state and track have to be complete by now.
    pulse.SetLayers({layer});
    canvas.AddComponent<Animator>().SetController(&pulse);

    auto& ui = engine.AddModule<UISystem>(engine);
    engine.Frame(0.25f);
    EXPECT_NEAR(canvas.GetTransform().LocalScale().x, 1.25f, 1e-4f);
    EXPECT_FALSE(ui.BuildDrawList().vertices.empty());
}

} // namespace
