/*
 * Checks which part of an image is drawn under different fill settings, by testing points against
 * the triangles the UI system emits. The fixture puts one image at a known pixel box, and Covered
 * rebuilds the draw list and looks for a triangle over a point. Nothing here runs a frame, so a
 * changed fill, colour or canvas state has to show in the very next build.
 */
#include "UiFixture.h"

#include <cmath>

using namespace uitest;

namespace {

// A 200 x 200 unit image centred on a 540x960 screen: 100 x 100 px, x 220..320, y 430..530.
class ImageFillTest : public UiFixture {
public:
    Image& image = MakeImage("Bar", MakeCanvas(),
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});

    /// Whether the drawn triangles cover a point given as 0..1 of the image's box.
    bool Covered(Vec2 uv) {
        const DrawList2D& list = ui.BuildDrawList();
        Vec2 p{220 + 100 * uv.x, 430 + 100 * uv.y};
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            Vec2 a = list.vertices[list.indices[i]].position,
                 b = list.vertices[list.indices[i + 1]].position,
                 c = list.vertices[list.indices[i + 2]].position;
            // Twice the signed area of o, d, q: the sign tells on which side of the edge from o to
            // d the point q lies, and zero means on its line.
            auto side = [](Vec2 o, Vec2 d, Vec2 q) {
                return (d.x - o.x) * (q.y - o.y) - (d.y - o.y) * (q.x - o.x);
            };
            float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
            bool neg = s1 < 0 || s2 < 0 || s3<0, pos = s1> 0 || s2 > 0 || s3 > 0;
            // One sign throughout means inside, for either winding, and a point on an edge counts
            // as covered. The three values add up to twice the triangle's area, so a triangle
            // collapsed to a line gives mixed signs or all zeros, and neither counts.
            if (!(neg && pos) && (s1 != 0 || s2 != 0 || s3 != 0)) return true;
        }
        return false;
    }
};

struct FillCase {
    const char* what;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> inside, outside; // 0..1 of the box
};

TEST_F(ImageFillTest, ShowsTheFilledShareFromTheOrigin) {
    // Points lie close to the expected edge: a quarter from the left ends at 245 px, between the
    // samples at 244 and 246. Three eighths clockwise from the right is 135 degrees, down to the
    // lower-left corner, so (0.2, 0.05) at about 124 degrees is in and (0.05, 0.2) at about 146 is
    // out.
    const FillCase cases[] = {
        {"a quarter from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.25f,
         {{0.1f, 0.5f}, {0.24f, 0.9f}},
         {{0.26f, 0.5f}, {0.9f, 0.5f}}},
        {"a quarter from the right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         true,
         0.25f,
         {{0.9f, 0.5f}},
         {{0.7f, 0.5f}, {0.1f, 0.5f}}},
        {"half from the bottom",
         FillMethod::Vertical,
         FillOrigin::Bottom,
         true,
         0.5f,
         {{0.5f, 0.1f}, {0.5f, 0.49f}},
         {{0.5f, 0.51f}, {0.5f, 0.9f}}},
        {"a fifth from the top",
         FillMethod::Vertical,
         FillOrigin::Top,
         true,
         0.2f,
         {{0.5f, 0.9f}},
         {{0.5f, 0.7f}}},
        {"a clockwise quarter from the top",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.25f,
         {{0.75f, 0.75f}, {0.55f, 0.95f}, {0.95f, 0.55f}},
         {{0.25f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}}},
        {"a counter-clockwise quarter from the top",
         FillMethod::Radial360,
         FillOrigin::Top,
         false,
         0.25f,
         {{0.25f, 0.75f}},
         {{0.75f, 0.75f}, {0.25f, 0.25f}}},
        {"three eighths clockwise from the right",
         FillMethod::Radial360,
         FillOrigin::Right,
         true,
         0.375f,
         {{0.9f, 0.45f}, {0.55f, 0.05f}, {0.2f, 0.05f}},
         {{0.05f, 0.2f}, {0.75f, 0.75f}}},
        {"a radial fill of one",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         1,
         {{0.02f, 0.02f}, {0.98f, 0.02f}, {0.98f, 0.98f}, {0.02f, 0.98f}},
         {}},
        {"nothing",
         FillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0,
         {},
         {{0.01f, 0.5f}, {0.5f, 0.5f}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one image, so each sets the whole fill state and inherits nothing from
        // the case before.
        image.SetFill(c.method, c.origin, c.clockwise);
        image.SetFillAmount(c.amount);
        for (Vec2 p : c.inside)
            EXPECT_TRUE(Covered(p)) << p.x << "," << p.y;
        for (Vec2 p : c.outside)
            EXPECT_FALSE(Covered(p)) << p.x << "," << p.y;
    }
}

TEST_F(ImageFillTest, FillAmountStaysWithinZeroAndOne) {
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // it has to end up as 0.
    const struct {
        float given, kept;
    } cases[] = {{0.4f, 0.4f}, {1.5f, 1}, {-0.2f, 0}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        image.SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.kept);
    }
}

TEST_F(ImageFillTest, ATransparentOrHiddenImageDrawsNothing) {
    image.SetColor({1, 1, 1, 0});
    EXPECT_FALSE(Covered({0.5f, 0.5f}));
    // Drawing again in between shows that the last check fails to find the image because of its
    // canvas, not the earlier colour.
    image.SetColor(Color::White());
    EXPECT_TRUE(Covered({0.5f, 0.5f}));
    image.Object().GetComponentInParent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(Covered({0.5f, 0.5f}));
}

} // namespace
