// The HUD and the labels over the world at three window sizes, from a narrow phone to a desktop
// window: the canvases scale so that every text is drawn at least 12 pixels high, and the HUD's
// reserved bars and buttons stay on the screen without covering each other.
#include "game/ShippedContent.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EconomyFixture.h"
#include "ui/HudSafeRect.h"
#include "ui/LabelPlacement.h"
#include "world/LevelUpBanner.h"

#include <vector>

namespace game::testing {
namespace {

constexpr float ReadablePixels = 12; // smallest text height a player reads without effort

class HudScaleTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        ASSERT_TRUE(database.Load(*store));
        auto& input = engine->AddModule<platform::InputModule>();
        engine->AddModule<platform::PhysicsWorld>();
        engine->AddModule<platform::UISystem>(*engine, &input);
    }
    void TearDown() override {
        EconomyTest::TearDown();
        database.Reset();
    }

    ShippedContent database;
};

TEST_F(HudScaleTest, TextStaysReadableAndBarsStayOnScreen) {
    struct Case {
        int width, height;
        float scale; // pixels per canvas unit
    };
    const std::vector<Case> cases = {
        {320, 960, 0.42f},            // narrow phone: the floor holds
        {540, 960, 0.5f},             // the reference portrait at half size
        {1280, 1024, 1024 / 1080.0f}, // desktop window: the shorter side rules
    };
    std::vector<platform::SceneObject*> roots;
    for (const char* name : {"hud", "ship", "crystal_1", "crystal_text", "gate", "purchase_area",
                             "sell_station", "shop_station"}) {
        platform::SceneObject* o = database.Make(*engine, name, {0, 0, 40});
        ASSERT_NE(o, nullptr) << name;
        roots.push_back(o);
    }
    // The banner moves to a canvas of its own when created.
    auto* banner = engine->FindObjectOfType<LevelUpBanner>(true);
    ASSERT_NE(banner, nullptr);
    roots.push_back(&banner->Object());

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        engine->GetScreen().SetSize(c.width, c.height);
        engine->RunFor(0.3f); // the safe area re-fits within 0.2 s

        std::vector<platform::Text*> texts;
        for (platform::SceneObject* root : roots)
            root->GetComponentsInChildren(texts, true);
        ASSERT_GT(texts.size(), 20u);
        for (const platform::Text* text : texts) {
            const auto* canvas = text->GetComponentInParent<platform::Canvas>();
            ASSERT_NE(canvas, nullptr) << text->Object().Name();
            EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
            EXPECT_GE(text->FontSize() * canvas->ScaleFactor(), ReadablePixels)
                << text->Object().Parent()->Name() << "/" << text->Object().Name() << " \""
                << text->GetText() << "\"";
        }

        const std::vector<platform::UiRect> bars = HudSafeRect::Reserved(*engine);
        ASSERT_GE(bars.size(), 4u);
        for (size_t i = 0; i < bars.size(); ++i) {
            const platform::UiRect& r = bars[i];
            EXPECT_GE(r.x, 0) << i;
            EXPECT_GE(r.y, 0) << i;
            EXPECT_LE(r.x + r.width, static_cast<float>(c.width)) << i;
            EXPECT_LE(r.y + r.height, static_cast<float>(c.height)) << i;
            for (size_t j = i + 1; j < bars.size(); ++j)
                EXPECT_FALSE(LabelPlacement::Overlap(r, bars[j])) << i << " and " << j;
        }
    }
}

} // namespace
} // namespace game::testing
