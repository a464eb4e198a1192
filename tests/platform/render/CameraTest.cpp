/*
 * Checks the camera's conversions between world, viewport, screen and ray against hand-worked
 * values, against each other and against the projection and view matrices. Viewport coordinates
 * run from 0 to 1 with the origin at the bottom left, screen coordinates multiply them by the
 * screen size, and z carries depth along the view axis in both. Further tests feed the lens
 * out-of-range values, change the camera after it has already projected, and pick the main camera.
 * Each test builds its own Engine, whose screen size feeds into the projection.
 */
#include "RenderFixtures.h"
#include "support/SetField.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using namespace rendertest;
using support::SetField;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(Camera, ProjectsKnownPointsLeftHandedWithDepthAlongTheViewAxis) {
    Engine engine; // 540 x 960 portrait screen
    Camera& cam = AddCamera(engine, {0, 0, 0}, {0, 0, 1}, 90);
    // A 90 degree field of view makes the half height equal to the depth, and the half width is
    // aspect times that. At depth 2 the half width is 1.125, so x = 1 lands at 0.5 + 0.5 / 1.125 =
    // 0.944.
    const float aspect = 540.0f / 960.0f;
    struct Case {
        Vec3 world, viewport;
    };
    const Case cases[] = {
        {{0, 0, 4}, {0.5f, 0.5f, 4}},
        {{0, 4, 4}, {0.5f, 1, 4}},         // top edge: tan(45) = 1
        {{-aspect * 4, -4, 4}, {0, 0, 4}}, // bottom-left corner
        {{1, 0, 2},
         {0.5f + 0.5f / (2 * aspect), 0.5f, 2}}, // +x is to the right; z is depth, not distance
        {{0, 0, -3}, {0.5f, 0.5f, -3}},          // behind the camera: negative depth
    };
    for (const Case& c : cases) {
        ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport, 1e-5f, "viewport");
        // Depth is passed on unscaled. The tolerance is wider because the viewport error is
        // multiplied by up to 960.
        ExpectNear(cam.WorldToScreenPoint(c.world),
                   {c.viewport.x * 540, c.viewport.y * 960, c.viewport.z}, 1e-3f, "screen");
    }
}

TEST(Camera, ScreenViewportAndRayRoundTripsAgreeWithTheGpuProjection) {
    struct Pose {
        Vec3 position;
        Vec3 euler;
        float fov;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, 60},
        {{3, 10, -8}, {50, -20, 0}, 45},
        {{-4, 2, 6}, {10, 200, 30}, 90},
    };
    // View-space offsets in front of the camera.
    const Vec3 offsets[] = {{0, 0, 5}, {1, -2, 7}, {-3, 1, 20}, {2, 3, 4}, {0.01f, 0, 0.5f}};
    for (const Pose& pose : poses) {
        Engine engine;
        engine.GetScreen().SetSize(800, 600);
        Camera& cam = AddCamera(engine, pose.position, pose.position + Vec3{0, 0, 1}, pose.fov);
        // Replaces the look direction given to AddCamera, which merely had to be a valid one.
        cam.GetTransform().SetEulerAngles(pose.euler);
        const Mat4 viewProj = cam.ProjectionMatrix() * cam.ViewMatrix();
        for (const Vec3& off : offsets) {
            SCOPED_TRACE(testing::Message() << "fov " << pose.fov << " offset " << off.x << ","
                                            << off.y << "," << off.z);
            // The camera has no scale, so the offset's z is the depth the viewport point must
            // report.
            const Vec3 world = cam.GetTransform().TransformPoint(off);
            const Vec3 vp = cam.WorldToViewportPoint(world);
            const Vec3 screen = cam.WorldToScreenPoint(world);
            EXPECT_NEAR(vp.z, off.z, 1e-4f);
            ExpectNear(cam.ViewportToWorldPoint(vp), world, 1e-3f, "viewport round trip");
            ExpectNear(cam.ScreenToWorldPoint(screen), world, 1e-3f, "screen round trip");

            const Ray ray = cam.ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            EXPECT_NEAR(cam.WorldToViewportPoint(ray.origin).z, cam.NearClipPlane(), 1e-4f)
                << "the ray starts on the near plane";
            // The dot product is a distance along the ray only because the direction was checked
            // to have unit length.
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0);
            ExpectNear(ray.GetPoint(along), world, 1e-3f, "the ray passes through the point");

            // What the GPU draws lands where the CPU maths says.
            const Vec4 clip = viewProj * Vec4(world, 1);
            // The perspective divide gives coordinates from -1 to 1, and halving and adding 0.5
            // maps them to the viewport's 0 to 1. Depth also runs from -1 to 1 here, so the last
            // two checks place the point between the near and far planes.
            const Vec3 ndc = Vec3(clip) / clip.w;
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, vp.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, vp.y, 1e-4f);
            EXPECT_GT(ndc.z, -1);
            EXPECT_LT(ndc.z, 1);
        }
    }
}

TEST(Camera, OutOfRangeLensFromContentStillProjectsFinitely) {
    Engine engine;
    Camera& cam = AddCamera(engine, {0, 0, 0}, {0, 0, 1});
    // A zero angle has tangent 0, which the projection would divide by, and the planes set below
    // are negative and in reverse order. Every result must still be finite.
    SetField(cam, "fieldOfView", 0.0f);
    SetField(cam, "nearClipPlane", -1.0f);
    SetField(cam, "farClipPlane", -5.0f);
    const Vec3 vp = cam.WorldToViewportPoint({1, 1, 10});
    EXPECT_TRUE(std::isfinite(vp.x) && std::isfinite(vp.y));
    const Mat4 p = cam.ProjectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(std::isfinite(p[c][r]));
    // This is the centre of the 540 x 960 screen, so the ray has to follow the view axis, +z.
    const Ray ray = cam.ScreenPointToRay({270, 480, 0});
    EXPECT_NEAR(ray.direction.z, 1, 1e-4f);

    // The limit stays below 180 degrees, where the tangent of the half angle has no finite value.
    cam.SetFieldOfView(500);
    EXPECT_EQ(cam.FieldOfView(), 179);
    // NaN gives 60 rather than keeping the 179 set just before.
    cam.SetFieldOfView(std::nanf(""));
    EXPECT_EQ(cam.FieldOfView(), 60);
}

TEST(Camera, ProjectionFollowsEveryChangeOfRotationLensAndScreen) {
    // Each change comes after a projection through the unchanged camera; the camera must then
    // project exactly as a camera set up afresh in the changed state does.
    struct Case {
        const char* name;
        void (*change)(Camera& cam, SceneObject& rig, Engine& engine);
    };
    const Case cases[] = {
        {"camera turned",
         [](Camera& c, SceneObject&, Engine&) {
             c.GetTransform().SetLocalEulerAngles({5, -12, 0});
         }},
        {"rig turned",
         [](Camera&, SceneObject& rig, Engine&) {
             rig.GetTransform().SetLocalEulerAngles({0, 30, 10});
         }},
        {"rig moved",
         [](Camera&, SceneObject& rig, Engine&) {
             rig.GetTransform().SetLocalPosition({2, -1, 3});
         }},
        {"field of view set", [](Camera& c, SceneObject&, Engine&) { c.SetFieldOfView(35); }},
        {"field of view written as content",
         [](Camera& c, SceneObject&, Engine&) { SetField(c, "fieldOfView", 0.0f); }},
        {"screen resized",
         [](Camera&, SceneObject&, Engine& e) { e.GetScreen().SetSize(1280, 720); }},
    };
    const Vec3 points[] = {{0, 0, 10}, {3, -2, 7}, {-4, 5, 30}, {1, 1, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        SceneObject& rig = engine.CreateObject("Rig");
        rig.GetTransform().SetLocalEulerAngles({20, 0, 0});
        SceneObject& camObject = engine.CreateObject("Camera", &rig);
        camObject.GetTransform().SetLocalEulerAngles({-3, 4, 0});
        Camera& cam = camObject.AddComponent<Camera>();
        // Projecting before the change matters: a camera that kept results from its old state
        // would otherwise have none to return wrongly.
        std::vector<Vec3> before;
        for (const Vec3& p : points)
            before.push_back(cam.WorldToScreenPoint(p));

        c.change(cam, rig, engine);
        SceneObject& freshObject = engine.CreateObject("Fresh", &rig);
        // The fresh camera shares the rig, so it inherits the rig's changes. The rotation is
        // copied as a quaternion, because a trip through Euler angles could round it and break the
        // exact comparison.
        freshObject.GetTransform().SetLocalRotation(camObject.GetTransform().LocalRotation());
        Camera& fresh = freshObject.AddComponent<Camera>();
        SetField(fresh, "fieldOfView", cam.FieldOfView());
        bool moved = false;
        for (size_t i = 0; i < std::size(points); ++i) {
            const Vec3 got = cam.WorldToScreenPoint(points[i]);
            const Vec3 want = fresh.WorldToScreenPoint(points[i]);
            // Exact equality is intended: equal state has to give equal bits, not merely close
            // values.
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.z, want.z);
            EXPECT_EQ(cam.WorldToViewportPoint(points[i]).x,
                      fresh.WorldToViewportPoint(points[i]).x);
            // Guards against a change that has no effect, for which the comparison with the fresh
            // camera would pass without proving anything.
            moved = moved || got != before[i];
        }
        EXPECT_TRUE(moved) << "the change moves the projected points";
    }
}

TEST(Camera, MainPrefersTheRunningMainCameraTag) {
    Engine engine;
    Camera& other = AddCamera(engine, {0, 0, 0}, {0, 0, 1});
    other.SetTag("Minimap");
    // This camera is added second and keeps the tag it was created with, so being first in the
    // scene does not decide the choice.
    Camera& main = AddCamera(engine, {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(engine), &main);
    // Disabling the component and deactivating the object both rule a camera out. Another running
    // camera then stands in whatever its tag, and with none left the result is null.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), &other);
    other.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

} // namespace
