#include "ui/UIPointer.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

namespace {

// A 540 x 960 screen (canvas 1080 x 1920 units) under a camera 100 units above the ship that
// looks straight down: world +x is screen right, world +z is screen up.
class UIPointerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& cam = Unbuilt("Camera");
        cam.GetTransform().SetPosition({0, 100, 0});
        cam.GetTransform().SetEulerAngles({90, 0, 0});
        cam.AddComponent<platform::Camera>();
        Finish(cam);
        ship = &engine->CreateObject("Ship").AddComponent<PlayerController>();
        target = &engine->CreateObject("Target");

        auto& canvas = Unbuilt("Hud");
        canvas.AddComponent<platform::Canvas>();
        auto& holder = engine->CreateObject("Pointer", &canvas, false);
        auto& holderRect = holder.AddComponent<platform::RectTransform>();
        holderRect.SetAnchors({0, 0}, {1, 1});
        holderRect.SetPivot({0, 0});
        holderRect.SetSizeDelta({0, 0});
        auto& arrowObject = engine->CreateObject("Arrow", &holder, false);
        arrow = &arrowObject.AddComponent<platform::RectTransform>();
        arrow->SetAnchors({0, 0}, {0, 0});
        icon = &engine->CreateObject("Icon", &arrowObject, false)
                    .AddComponent<platform::RectTransform>();
        pointer = &holder.AddComponent<UIPointer>();
        SetField(*pointer, "_target", platform::ObjectRef<platform::SceneObject>(target));
        SetField(*pointer, "_pointer", platform::ObjectRef<platform::RectTransform>(arrow));
        SetField(*pointer, "_indicator", platform::ObjectRef<platform::RectTransform>(icon));
        Finish(canvas);
    }

    float ArrowAngle() const {
        Vec3 up = arrow->GetTransform().LocalRotation() * Vec3{0, 1, 0};
        return glm::degrees(std::atan2(-up.x, up.y));
    }

    PlayerController* ship = nullptr;
    platform::SceneObject* target = nullptr;
    platform::RectTransform* arrow = nullptr;
    platform::RectTransform* icon = nullptr;
    UIPointer* pointer = nullptr;
};

TEST_F(UIPointerTest, AimPointIsPulledWithinFiveHundredTimesTheZoom) {
    struct Case {
        Vec3 target;
        float zoom;
        Vec3 aim;
    };
    const Case cases[] = {
        {{0, 0, 2000}, 1, {0, 0, 500}},
        {{0, 0, 2000}, 2, {0, 0, 1000}},
        {{-300, 40, 400}, 1, {-300, 0, 400}}, // exactly 500 away: kept, at the ship's height
        {{30, -9, 0}, 1, {30, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 aim = UIPointer::AimPoint({0, 0, 0}, c.target, c.zoom);
        EXPECT_NEAR(glm::distance(aim, c.aim), 0.0f, 1e-3f) << c.target.x << "," << c.target.z;
    }
}

TEST_F(UIPointerTest, ArrowSitsAtTheClampedEdgeTurnedTowardsTheTarget) {
    struct Case {
        Vec3 target;
        Vec2 position; // canvas units
        float angle;   // 0 = up, 90 = left
    };
    const Case cases[] = {
        {{0, 0, 2000}, {540, 1900}, 0},   // far ahead: top edge less its margin
        {{0, 0, -2000}, {540, 200}, 180}, // behind: the bottom margin
        {{-2000, 0, 0}, {20, 960}, 90},   // left
        {{2000, 0, 0}, {1060, 960}, -90}, // right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        target->GetTransform().SetPosition(c.target);
        engine->Frame(1.0f / 60);
        EXPECT_NEAR(arrow->AnchoredPosition().x, c.position.x, 0.01f);
        EXPECT_NEAR(arrow->AnchoredPosition().y, c.position.y, 0.01f);
        EXPECT_NEAR(std::fabs(platform::math::DeltaAngle(ArrowAngle(), c.angle)), 0.0f, 0.01f);
        EXPECT_FLOAT_EQ(arrow->GetTransform().LocalScale().x, 1.0f);
        // The icon stays upright whatever the arrow's turn.
        EXPECT_NEAR(
            platform::math::Angle(icon->GetTransform().Rotation(), platform::math::Identity), 0.0f,
            0.01f);
    }
}

TEST_F(UIPointerTest, ArrowSizeGrowsFromZeroNearTheCentreToFullTowardsTheEdges) {
    // Half the screen height is 480 px; at 100 units height one world unit ahead is
    // 480 / (100 tan 30) = 8.31 px. r counts in fractions of the screen.
    const float pxPerUnit = 480.0f / (100.0f * std::tan(glm::radians(30.0f)));
    struct Case {
        float r; // wanted vertical screen fraction from the centre
        float scale;
    };
    const Case cases[] = {{0, 0}, {0.2f, 0}, {0.3f, 0}, {0.4f, 0.5f}, {0.5f, 1}, {0.7f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        target->GetTransform().SetPosition({0, 0, c.r * 960.0f / pxPerUnit});
        engine->Frame(1.0f / 60);
        EXPECT_NEAR(arrow->GetTransform().LocalScale().x, c.scale, 1e-3f);
        EXPECT_NEAR(arrow->GetTransform().LocalScale().z, c.scale, 1e-3f);
    }
}

TEST_F(UIPointerTest, OwnScaleDividesThePosition) {
    pointer->GetTransform().SetLocalScale({2, 4, 1});
    target->GetTransform().SetPosition({-2000, 0, 0});
    engine->Frame(1.0f / 60);
    EXPECT_NEAR(arrow->AnchoredPosition().x, 10, 0.01f);
    EXPECT_NEAR(arrow->AnchoredPosition().y, 240, 0.01f);
}

TEST_F(UIPointerTest, NothingMovesWithoutTargetOrShip) {
    arrow->SetAnchoredPosition({7, 7});
    pointer->SetTarget(nullptr);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(arrow->AnchoredPosition(), (Vec2{7, 7}));

    pointer->SetTarget(&target->GetTransform());
    engine->Destroy(ship->Object());
    engine->Frame(1.0f / 60); // destroyed at the end of this frame
    arrow->SetAnchoredPosition({7, 7});
    engine->Frame(1.0f / 60);
    EXPECT_EQ(arrow->AnchoredPosition(), (Vec2{7, 7}));

    // A destroyed target reads as none rather than dangling.
    engine->Destroy(*target);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(pointer->Target(), nullptr);
}

} // namespace
