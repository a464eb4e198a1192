/*
 * Checks which element a finger press reaches and what becomes of it on move and release. The
 * fixture puts two overlapping buttons above a joystick. A table then changes that layout case by
 * case; each case presses, reads the stick, releases and compares the click counts. The other
 * tests follow a press through sliding off, disabling, a second finger and the dragging of a list.
 * The pixel positions rest on a 540x960 screen, where a canvas unit is half a pixel.
 */
#include "UiFixture.h"

#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollRect.h"

using namespace uitest;

namespace {

// Two 200-unit buttons overlapping in the middle of a 540x960 screen, a joystick on its own
// canvas, and whatever each case adds on top.
class PointerRoutingTest : public UiFixture {
public: // case tables reach into the fixture
    // Members are built in declaration order, and that order is part of the set-up: the menu comes
    // after the HUD and B after A, so at equal layer and sorting order B is on top.
    SceneObject& hud = MakeCanvas("Hud");
    Joystick& stick = Element("Stick", hud, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                          .Object()
                          .AddComponent<Joystick>();
    SceneObject& menu = MakeCanvas("Menu");
    int clicksA = 0, clicksB = 0;
    Button& a = MakeButton(
        "A", menu, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {200, 200}}, clicksA);
    Button& b = MakeButton(
        "B", menu, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 200}}, clicksB);

    // At half a pixel per unit A covers x 195..295 and B x 245..345, both at y 430..530. So x 270
    // hits both and x 210 hits A alone; moving a button means working these points out again.
    static constexpr Vec2 Overlap{270, 480}; // both buttons
    static constexpr Vec2 OnlyA{210, 480};   // A alone
    static constexpr Vec2 Nothing{270, 100}; // no element
};

// Nobody means the press was swallowed: what lies on top neither clicks nor lets the press through
// to the joystick.
enum class Gets { A, B, Stick, Nobody };

struct RouteCase {
    const char* what;
    // Runs before the press; an empty function leaves the fixture's layout as it is.
    std::function<void(PointerRoutingTest&)> setup;
    Vec2 at;
    Gets expect;
};

TEST_F(PointerRoutingTest, APressGoesToTheTopMostElementOrElseToTheJoystick) {
    const RouteCase cases[] = {
        {"the later sibling is on top", {}, Overlap, Gets::B},
        {"where only A is", {}, OnlyA, Gets::A},
        {"a press on no element", {}, Nothing, Gets::Stick},
        {"B not interactable still covers A",
         [](PointerRoutingTest& t) { t.b.SetInteractable(false); }, Overlap, Gets::Nobody},
        {"a panel drawn over both", [](PointerRoutingTest& t) { t.MakeImage("Panel", t.menu); },
         Overlap, Gets::Nobody},
        {"a panel that takes no hits",
         [](PointerRoutingTest& t) { t.MakeImage("Panel", t.menu).SetRaycastTarget(false); },
         Overlap, Gets::B},
        {"B's object switched off", [](PointerRoutingTest& t) { t.b.Object().SetActive(false); },
         Overlap, Gets::A},
        {"the menu canvas disabled",
         [](PointerRoutingTest& t) { t.menu.GetComponent<Canvas>()->SetEnabled(false); }, Overlap,
         Gets::Stick},
        {"a later canvas covers the menu",
         [](PointerRoutingTest& t) {
             t.MakeImage("Cover", t.MakeCanvas("Top"), {{0, 0}, {1, 1}});
         },
         Overlap, Gets::Nobody},
        {"a later canvas of a lower sorting order lies under the menu",
         [](PointerRoutingTest& t) {
             SceneObject& top = t.MakeCanvas("Top");
             t.MakeImage("Cover", top, {{0, 0}, {1, 1}});
             // Sorting order outranks creation order: at -1 this canvas goes under the menu's 0
             // although it was made later.
             top.GetComponent<Canvas>()->SetSortingOrder(-1);
         },
         Overlap, Gets::B},
        {"an earlier canvas of a higher sorting order covers a later one",
         [](PointerRoutingTest& t) {
             t.MakeImage("Cover", t.MakeCanvas("Top"), {{0, 0}, {1, 1}});
             t.menu.GetComponent<Canvas>()->SetSortingOrder(1);
         },
         Overlap, Gets::B},
        {"a later world label's button lies under the earlier HUD menu",
         [](PointerRoutingTest& t) {
             SceneObject& label = t.MakeCanvas("Top");
             // The layer also outranks creation order: Take is made last and fills the screen, yet
             // World lies under the menu's Hud layer.
             label.GetComponent<Canvas>()->SetLayer(CanvasLayer::World);
             int ignored = 0;
             t.MakeButton("Take", label, {{0, 0}, {1, 1}}, ignored);
         },
         Overlap, Gets::B},
        {"an earlier pop-up covers a later panel",
         [](PointerRoutingTest& t) {
             t.MakeImage("Cover", t.MakeCanvas("Top"), {{0, 0}, {1, 1}});
             t.menu.GetComponent<Canvas>()->SetLayer(CanvasLayer::Popup);
             t.engine.FindObject("Top")->GetComponent<Canvas>()->SetLayer(CanvasLayer::Panel);
         },
         Overlap, Gets::B},
        {"both buttons culled by their layout",
         [](PointerRoutingTest& t) {
             // Unlike a button that is not interactable, a culled one no longer covers what is
             // below, so the press falls through to the stick.
             t.a.GetComponent<RectTransform>()->SetCulled(true);
             t.b.GetComponent<RectTransform>()->SetCulled(true);
         },
         Overlap, Gets::Stick},
        {"a label on B takes no hits and leaves B clickable",
         [](PointerRoutingTest& t) {
             // Stretched anchors with no extra size make the label fill B, so the press point is
             // inside it and would stop there if it took hits.
             t.Element("Label", t.b.Object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                 .Object()
                 .AddComponent<Image>()
                 .SetRaycastTarget(false);
         },
         Overlap, Gets::B},
        {"an icon inside B passes the press up to B",
         [](PointerRoutingTest& t) {
             t.MakeImage("Icon", t.b.Object(),
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
         },
         Overlap, Gets::B},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        clicksA = clicksB = 0;
        if (c.setup) c.setup(*this);
        Down(c.at);
        // Read while the finger is still down, because the release lets the stick go; clicks can
        // be counted only after it.
        bool stickHeld = stick.IsPressed();
        Up(c.at);
        EXPECT_EQ(clicksA, c.expect == Gets::A ? 1 : 0);
        EXPECT_EQ(clicksB, c.expect == Gets::B ? 1 : 0);
        EXPECT_EQ(stickHeld, c.expect == Gets::Stick);
        // Undo the case's set-up.
        b.SetInteractable(true);
        b.Object().SetActive(true);
        menu.GetComponent<Canvas>()->SetEnabled(true);
        menu.GetComponent<Canvas>()->SetSortingOrder(0);
        menu.GetComponent<Canvas>()->SetLayer(CanvasLayer::Hud);
        a.GetComponent<RectTransform>()->SetCulled(false);
        b.GetComponent<RectTransform>()->SetCulled(false);
        // The cases share one fixture, so objects a set-up adds must be named here and settings it
        // changes restored above, or they leak into the next case. Cover and Take need no entry,
        // as they hang under Top.
        for (const char* n : {"Panel", "Top", "Label", "Icon"})
            while (SceneObject* o = engine.FindObject(n, true))
                engine.DestroyImmediate(*o);
    }
}

TEST_F(PointerRoutingTest, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    Down(OnlyA);
    Up(Nothing); // slid off before letting go
    EXPECT_EQ(clicksA, 0);

    Down(OnlyA);
    // The press landed while A was interactable, so this shows that the release checks the state
    // again.
    a.SetInteractable(false); // switched off while held
    Up(OnlyA);
    EXPECT_EQ(clicksA, 0);

    a.SetInteractable(true);
    Down(Nothing); // a press that starts on the joystick never clicks
    Up(OnlyA);
    EXPECT_EQ(clicksA, 0);

    Tap(OnlyA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerRoutingTest, ButtonTintShowsPressedAndNotInteractable) {
    Graphic& g = *a.GetComponent<Graphic>();
    EXPECT_EQ(g.StateTint(), Color::White());
    Down(OnlyA);
    // Checks just that a pressed button is tinted, not which colour it gets, so the tint can be
    // restyled freely.
    EXPECT_NE(g.StateTint(), Color::White());
    Up(OnlyA);
    EXPECT_EQ(g.StateTint(), Color::White());
    a.SetInteractable(false);
    EXPECT_LT(g.DrawColor().a, 1.0f);
}

TEST_F(PointerRoutingTest, ASecondFingerDoesNotTakeTheStickOver) {
    Down(Nothing, 1);
    // 200 px is well past the 75 px of full deflection, so the value is held at 1.
    Move(Nothing + Vec2{200, 0}, 1);
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-5f);
    // This point is on no element, so the second press would go to the stick if the first finger
    // did not hold it.
    Down({400, 50}, 2);
    Up({400, 50}, 2);
    EXPECT_TRUE(stick.IsPressed());
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-5f);
    Up(Nothing, 1);
    EXPECT_FALSE(stick.IsPressed());
}

TEST_F(PointerRoutingTest, DraggingAListTurnsAPressOnItsRowButtonIntoScrolling) {
    RectTransform& view =
        Element("View", MakeCanvas("List"),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {400, 300}});
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    RectTransform& content =
        Element("Content", view.Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
    scroll.SetContent(&content);
    // With inertia the content could glide on after the release, and the exact offset checked
    // below would not hold.
    scroll.SetInertia(false);
    int rowClicks = 0;
    MakeButton("Row", content.Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}}, rowClicks);
    // The viewport's pixel box is x 170..370, y 205..355; the row's is y 305..355.
    Down({270, 330});
    Move({270, 360});
    Up({270, 360});
    EXPECT_EQ(rowClicks, 0);
    // The finger rose 30 px, which is 60 units at half a pixel each, well within the 700 units
    // (1000 - 300) the content can scroll.
    EXPECT_NEAR(content.AnchoredPosition().y, 60, 1e-2f);
    EXPECT_FALSE(stick.IsPressed());
    Tap({270, 345}); // the row now spans y 335..385, clipped to the viewport at 355
    EXPECT_EQ(rowClicks, 1);
}

} // namespace
