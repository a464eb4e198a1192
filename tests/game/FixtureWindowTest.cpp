// Plays the front-end fixture in a real window (under Xvfb on build machines) and reads the
// screenshot back: the HUD title's glyphs and a live particle of the fountain must be on screen
// where the UI layout and the camera put them.
#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticState.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

#include "platform/store/ScratchFolder.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// The plain decoder: its SIMD paths do not compile at -O0 once a unity batch has read the
// compiler's SSE header in optimised form, and a test reads few pictures.
#define STBI_NO_SIMD
#include <stb_image.h>

namespace {

using namespace platform;

class FixtureWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP()
                << "no display (DISPLAY unset); run the tests under xvfb-run to include the window";
        StaticState::ResetAll();
        platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
    }
    void TearDown() override { StaticState::ResetAll(); }

    testing_support::ScratchFolder profile;
};

struct Image {
    unsigned char* data = nullptr;
    int w = 0, h = 0;
    ~Image() { stbi_image_free(data); }
    /// Pixel in window coordinates (origin bottom left), as 0..1 RGB.
    Vec3 At(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(h - 1 - y, 0, h - 1);
        const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

TEST_F(FixtureWindowTest, TitleTextAndFountainParticlesReachTheScreen) {
    const std::string shot = profile.File("fixture.png");
    CommandLine line;
    ASSERT_FALSE(line.Parse({"--fixture", "--profile", profile.Path().string(), "--screenshot",
                             shot, "--frames", "40"}));
    App app(line);
    if (!app.Start()) GTEST_SKIP() << "the window could not open here";
    ASSERT_EQ(app.Run(), 0);

    Image image;
    int n = 0;
    image.data = stbi_load(shot.c_str(), &image.w, &image.h, &n, 3);
    ASSERT_NE(image.data, nullptr);

    // The title "Front-end fixture" is drawn in #FFE08A across the top of the screen.
    int title = 0;
    for (int y = image.h - 90; y < image.h - 20; ++y)
        for (int x = image.w / 4; x < image.w * 3 / 4; ++x) {
            Vec3 c = image.At(x, y);
            title += c.x > 0.85f && c.y > 0.7f && c.z < 0.7f && c.z > 0.3f;
        }
    EXPECT_GT(title, 100) << "title glyph pixels";

    // A live fountain particle, projected by the main camera, lands on a bright pixel.
    auto* fountain = app.GetEngine().FindObject("Fountain")->GetComponent<ParticleSystem>();
    Camera* camera = Camera::Main(app.GetEngine());
    ASSERT_NE(camera, nullptr);
    ASSERT_GT(fountain->ParticleCount(), 0u);
    int bright = 0, probed = 0;
    for (const Particle& p : fountain->Particles()) {
        Vec3 s = camera->WorldToScreenPoint(fountain->ParticleWorldPosition(p));
        if (s.z <= 0 || s.x < 2 || s.y < 2 || s.x > image.w - 3 || s.y > image.h - 3) continue;
        ++probed;
        float best = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                Vec3 c = image.At(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                best = std::max(best, c.z);
            }
        bright += best > 0.5f;
    }
    ASSERT_GT(probed, 5);
    // Particles are small and some overlap darker things; most must show.
    EXPECT_GT(bright * 2, probed) << bright << " of " << probed << " particles visible";
}

} // namespace
