// Draws a small lit scene into a real window (under Xvfb on build machines), reads the frame
// back through the screenshot PNG and checks colours where the camera maths puts the objects.
#include "RenderFixtures.h"

#include "platform/app/Window.h"
#include "platform/render/PostVolume.h"
#include "platform/render/Renderer.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// The plain decoder: its SIMD paths do not compile at -O0 once a unity batch has read the
// compiler's SSE header in optimised form, and a test reads few pictures.
#define STBI_NO_SIMD
#include <stb_image.h>

using namespace rendertest;

namespace {

struct Rgb {
    float r, g, b;
    float Luma() const { return 0.3f * r + 0.5f * g + 0.2f * b; }
};

/// A PNG read back: 8-bit RGB, rows top to bottom as stored.
class Png {
public:
    explicit Png(const std::string& path) {
        int n = 0;
        _data = stbi_load(path.c_str(), &_w, &_h, &n, 3);
    }
    ~Png() { stbi_image_free(_data); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool Ok() const { return _data != nullptr; }
    int Width() const { return _w; }
    int Height() const { return _h; }
    /// Pixel at a screen point (origin bottom left, as WorldToScreenPoint gives).
    Rgb At(Vec3 screen) const {
        int x = std::clamp(static_cast<int>(screen.x), 0, _w - 1);
        int y = std::clamp(_h - 1 - static_cast<int>(screen.y), 0, _h - 1);
        const unsigned char* p = _data + (static_cast<size_t>(y) * _w + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }

private:
    unsigned char* _data = nullptr;
    int _w = 0, _h = 0;
};

class WindowRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland))
            GTEST_SKIP() << "no display (DISPLAY unset); run the tests under xvfb-run to include "
                            "the window test";
        engine = std::make_unique<Engine>();
        WindowDesc desc;
        desc.width = 320;
        desc.height = 480;
        desc.vsync = false;
        desc.resizable = false;
        std::string error;
        window = Window::Create(*engine, desc, &error);
        if (!window) GTEST_SKIP() << "no OpenGL ES 3 window: " << error;
        renderer = &engine->AddModule<Renderer>(window.get());
        ASSERT_TRUE(renderer->IsGpuReady());
    }
    void TearDown() override {
        // The renderer's GL objects go with the engine, while the window's context still exists.
        engine.reset();
        window.reset();
    }
    /// Renders one frame and returns the path of its screenshot.
    std::string Shoot(const std::string& name) {
        std::string path = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove(path);
        EXPECT_TRUE(renderer->RequestScreenshot(path));
        engine->Frame(1.0f / 60);
        EXPECT_TRUE(renderer->LastScreenshotOk());
        return path;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
    Renderer* renderer = nullptr;
};

TEST_F(WindowRenderTest, DrawsLitFoggedSceneWhereTheCameraProjectsIt) {
    Camera& camera = AddCamera(*engine, {0, 0, -6}, {0, 0, 0});
    // Travelling right and forward: faces toward -x and -z are lit.
    AddLight(*engine, glm::normalize(Vec3{1, -0.5f, 1}));
    RenderSettings& settings = AddRenderSettings(*engine);
    settings.SetFogColor({0.30f, 0.12f, 0.40f, 1});
    settings.SetFogStartDistance(12);
    settings.SetFogEndDistance(40);
    AddMesh(*engine, MeshKind::Box, {-1.3f, 0, 0}, {0.9f, 0.12f, 0.1f, 1}, {1, 1, 1}, "RedBox");
    AddMesh(*engine, MeshKind::Sphere, {1.3f, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, {1.6f, 1.6f, 1.6f},
            "Ball");
    // Mirrored by a negative scale: its faces wind the other way round and must still show.
    AddMesh(*engine, MeshKind::Box, {-1.3f, -2, 0}, {0.1f, 0.2f, 0.9f, 1}, {-1, 1, 1}, "Mirrored");
    MeshRenderer& glow = AddMesh(*engine, MeshKind::Sphere, {0, 1.9f, 0}, {0.1f, 0.3f, 0.4f, 1},
                                 {0.5f, 0.5f, 0.5f}, "Glow");
    glow.GetMaterial().emission = {0.2f, 0.9f, 1.0f, 1};
    glow.GetMaterial().emissionIntensity = 3;
    AddMesh(*engine, MeshKind::Box, {0, -6, 70}, {0.9f, 0.9f, 0.1f, 1}, {20, 6, 1}, "FarWall");

    const Png shot(Shoot("lodestar-window-render.png"));
    ASSERT_TRUE(shot.Ok());
    ASSERT_EQ(shot.Width(), window->FramebufferWidth());
    ASSERT_EQ(shot.Height(), window->FramebufferHeight());
    RecordProperty(
        "screenshot",
        (std::filesystem::temp_directory_path() / "lodestar-window-render.png").string());

    // The red box's front face, at the centre WorldToScreenPoint gives, is lit red.
    Rgb box = shot.At(camera.WorldToScreenPoint({-1.3f, 0, -0.5f}));
    EXPECT_GT(box.r, 0.45f);
    EXPECT_LT(box.g, box.r * 0.4f);
    EXPECT_LT(box.b, box.r * 0.4f);
    // The mirrored box's front face takes the light like the red box's (same base strength,
    // same facing), not the dim inside of its far wall.
    Rgb mirrored = shot.At(camera.WorldToScreenPoint({-1.3f, -2, -0.5f}));
    EXPECT_NEAR(mirrored.b, box.r, 0.1f);
    EXPECT_LT(mirrored.r, mirrored.b * 0.4f);
    // Just left of its left edge there is no red any more (x is not mirrored).
    Rgb beside = shot.At(camera.WorldToScreenPoint({-2.2f, 0, -0.5f}));
    EXPECT_LT(beside.r, 0.3f);

    // The ball is brighter on the side facing the light than on the side facing away.
    Rgb lit = shot.At(camera.WorldToScreenPoint({1.3f - 0.55f, 0, -0.3f}));
    Rgb shade = shot.At(camera.WorldToScreenPoint({1.3f + 0.55f, 0, -0.3f}));
    EXPECT_GT(lit.Luma(), shade.Luma() + 0.15f);
    EXPECT_GT(shade.Luma(), 0.03f) << "ambient light keeps the dark side visible";

    // The far wall, beyond the fog's end, shows the fog colour instead of yellow.
    Rgb far = shot.At(camera.WorldToScreenPoint({0, -4, 69.5f}));
    EXPECT_NEAR(far.r, 0.30f, 0.08f);
    EXPECT_NEAR(far.g, 0.12f, 0.08f);
    EXPECT_NEAR(far.b, 0.40f, 0.08f);

    // The sky is drawn behind everything: the top centre is neither black nor the clear colour.
    Rgb sky = shot.At({shot.Width() / 2.0f, shot.Height() - 4.0f, 0});
    EXPECT_GT(sky.b, 0.04f);
    EXPECT_GT(sky.b, sky.g);

    // Emission glows beyond the mesh's outline (bloom); the sky tint reaches the screen.
    Vec3 halo = camera.WorldToScreenPoint({0.45f, 1.9f, -0.1f});
    Rgb withBloom = shot.At(halo);
    renderer->SetBloomStrength(0);
    settings.Skybox().SetColor("_Tint", {1, 0, 0, 1});
    const Png plain(Shoot("lodestar-window-render-plain.png"));
    ASSERT_TRUE(plain.Ok());
    Rgb withoutBloom = plain.At(halo);
    EXPECT_GT(withBloom.g, withoutBloom.g + 0.04f);
    EXPECT_GT(withBloom.b, withoutBloom.b + 0.04f);
    Rgb redSky = plain.At({plain.Width() / 2.0f, plain.Height() - 4.0f, 0});
    EXPECT_LT(redSky.g, 0.02f);
    EXPECT_LT(redSky.b, 0.02f);

    // A reduced render scale draws a smaller view that still covers the whole window.
    renderer->SetRenderScale(0.7f);
    const Png scaled(Shoot("lodestar-window-render-scaled.png"));
    ASSERT_TRUE(scaled.Ok());
    EXPECT_EQ(scaled.Width(), window->FramebufferWidth());
    Rgb scaledBox = scaled.At(camera.WorldToScreenPoint({-1.3f, 0, -0.5f}));
    EXPECT_GT(scaledBox.r, 0.45f);
    EXPECT_LT(scaledBox.g, scaledBox.r * 0.4f);
    Rgb scaledBall = scaled.At(camera.WorldToScreenPoint({1.3f - 0.55f, 0, -0.3f}));
    EXPECT_NEAR(scaledBall.Luma(), lit.Luma(), 0.1f);
}

} // namespace

namespace {

TEST_F(WindowRenderTest, KeepsTheEngineScreenAtTheFramebufferSize) {
    EXPECT_EQ(engine->GetScreen().Width(), window->FramebufferWidth());
    EXPECT_EQ(engine->GetScreen().Height(), window->FramebufferHeight());
    window->SetSize(400, 300);
    for (int i = 0; i < 50 && window->FramebufferWidth() != 400; ++i)
        window->PollEvents();
    EXPECT_EQ(window->FramebufferWidth(), 400);
    EXPECT_EQ(engine->GetScreen().Width(), window->FramebufferWidth());
    EXPECT_EQ(engine->GetScreen().Height(), window->FramebufferHeight());
    EXPECT_FALSE(engine->GetScreen().IsPortrait());
    // The view follows: a frame at the new size is drawn and read back at that size.
    AddCamera(*engine, {0, 0, -5}, {0, 0, 0});
    const Png shot(Shoot("lodestar-window-resized.png"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.Width(), 400);
    EXPECT_EQ(shot.Height(), 300);
}

} // namespace

namespace {

TEST_F(WindowRenderTest, DrawsTheOverlayInBottomLeftPixelsOverTheView) {
    AddCamera(*engine, {0, 0, -5}, {0, 0, 0});
    DrawList2D overlay;
    overlay.AddQuad({10, 10}, {60, 40}, {0, 0}, {1, 1}, {0, 1, 0, 1}, nullptr);
    // An image's rows run bottom to top: red below, blue above.
    Image2D image;
    image.width = 2;
    image.height = 2;
    image.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    image.version = 1;
    overlay.AddQuad({100, 100}, {140, 140}, {0, 0}, {1, 1}, {1, 1, 1, 1}, &image);
    // Clipped to its lower half: nothing above y = 220.
    ClipRect clip{200, 200, 40, 20, true};
    overlay.AddQuad({200, 200}, {240, 240}, {0, 0}, {1, 1}, {1, 1, 0, 1}, nullptr, clip);
    renderer->DrawOverlay(overlay);
    const Png shot(Shoot("lodestar-window-overlay.png"));
    ASSERT_TRUE(shot.Ok());
    struct Case {
        Vec3 at;
        Rgb expected;
    };
    const Case cases[] = {
        {{30, 20, 0}, {0, 1, 0}},
        {{105, 105, 0}, {1, 0, 0}},
        {{105, 135, 0}, {0, 0, 1}},
        {{220, 210, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        Rgb p = shot.At(c.at);
        EXPECT_NEAR(p.r, c.expected.r, 0.02f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(p.g, c.expected.g, 0.02f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(p.b, c.expected.b, 0.02f) << c.at.x << "," << c.at.y;
    }
    Rgb clipped = shot.At({220, 230, 0});
    EXPECT_LT(clipped.r + clipped.g, 0.5f) << "outside the clip rectangle";
}

} // namespace

namespace {

TEST_F(WindowRenderTest, PostVolumeWeightTintsTheScreenEdges) {
    Camera& camera = AddCamera(*engine, {0, 0, -5}, {0, 0, 0});
    AddLight(*engine, {0, 0, 1});
    AddMesh(*engine, MeshKind::Box, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
    PostVolume& post = engine->CreateObject("Post").AddComponent<PostVolume>();
    post.SetVignetteColor({1, 0, 0, 1});
    const Png clear(Shoot("lodestar-window-post-0.png"));
    post.SetWeight(1);
    const Png tinted(Shoot("lodestar-window-post-1.png"));
    ASSERT_TRUE(clear.Ok() && tinted.Ok());
    const Vec3 corner{3, 3, 0};
    EXPECT_GT(tinted.At(corner).r, clear.At(corner).r + 0.1f);
    EXPECT_GT(tinted.At(corner).r, 3 * tinted.At(corner).b);
    const Vec3 centre = camera.WorldToScreenPoint({0, 0, -0.5f});
    EXPECT_NEAR(tinted.At(centre).Luma(), clear.At(centre).Luma(), 0.05f)
        << "the middle stays clear";
}

} // namespace
