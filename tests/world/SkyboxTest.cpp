// Sky transitions: a strip's blend value along its axis (turned by its yaw), the look held after
// leaving by either end, the first of two overlapping strips governing, rotation blended as plain
// numbers, the easing toward the target, and the default look back after a respawn. The sky
// written is the scene's own copy in the render settings.
#include "GateFixture.h"

#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"
#include "world/SkyboxConfig.h"
#include "world/SkyboxController.h"
#include "world/SkyboxTransitionPoint.h"

using namespace game;
using namespace game::testing;

namespace {

const platform::Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1}, Grey{0.5f, 0.5f, 0.5f, 1};
const platform::Color Black{0, 0, 0, 1}, White{1, 1, 1, 1}, Green{0, 1, 0, 1};

class SkyboxTest : public GateTest {
protected:
    platform::SceneObject& Unbuilt(const std::string& name) {
        return engine->CreateObject(name, nullptr, false);
    }
    void Finish(platform::SceneObject& root) { engine->FinishBuild(root); }

    void SetUp() override {
        GateTest::SetUp();
        a = std::make_unique<SkyboxConfig>(Red, 350, Black);
        b = std::make_unique<SkyboxConfig>(Blue, 10, White);
        c = std::make_unique<SkyboxConfig>(Green, 90, Green);
        fallback = std::make_unique<SkyboxConfig>(Grey, 45, Grey);
    }

    /// A strip of length 20 along its axis and width 10 across, centred at `at`; its axis is
    /// world +x turned by `yaw` degrees (-90 points it along +z, 90 along -z).
    SkyboxTransitionPoint& Strip(const platform::Vec3& at, float yaw, SkyboxConfig* from,
                                 SkyboxConfig* to, const std::string& name = "Strip") {
        auto& o = Unbuilt(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles({0, yaw, 0});
        auto& s = o.AddComponent<SkyboxTransitionPoint>();
        SetField(s, "_skyboxConfigA", from);
        SetField(s, "_skyboxConfigB", to);
        SetField(s, "_size", platform::Vec2{20, 10});
        SetField(s, "_transformRotation", platform::ObjectRef<platform::SceneObject>(&o));
        Finish(o);
        return s;
    }

    SkyboxController& Controller(float lerp = 10) {
        auto& o = Unbuilt("Sky");
        settings = &o.AddComponent<platform::RenderSettings>();
        auto& sc = o.AddComponent<SkyboxController>();
        SetField(sc, "_lerpColor", lerp);
        SetField(sc, "_lerpRotation", lerp);
        SetField(sc, "_lerpFogColor", lerp);
        SetField(sc, "_defaultConfig", fallback.get());
        Finish(o);
        return sc;
    }

    /// One frame long enough (0.1 s at a rate of 10) for the look to reach its target.
    void Jump() { engine->Frame(0.1f); }

    float Rotation() const { return settings->Skybox().GetFloat("_Rotation"); }
    platform::Color Tint() const { return settings->Skybox().GetColor("_Tint"); }

    std::unique_ptr<SkyboxConfig> a, b, c, fallback;
    platform::RenderSettings* settings = nullptr;
};

TEST_F(SkyboxTest, BlendValueFollowsTheShipAlongTheStripAxis) {
    struct Case {
        float yaw;
        platform::Vec3 ship;
        bool inside;
        float t;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, true, 0.5f},   // the middle: the even mix
        {0, {-5, 0, 0}, true, 0.25f}, // a quarter along from the A end
        {0, {9.9f, 0, 4.9f}, true, 0.995f},
        {0, {0, 0, 5}, false, 0},      // on the side edge: outside (strict)
        {0, {10, 0, 0}, false, 0},     // on the end edge: outside
        {-90, {0, 0, 5}, true, 0.75f}, // axis along +z
        {90, {0, 0, 5}, true, 0.25f},  // axis along -z
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.yaw << " " << k.ship.x << "," << k.ship.z);
        SetUp();
        ShipAt(k.ship);
        SkyboxTransitionPoint& s = Strip({0, 0, 0}, k.yaw, a.get(), b.get());
        EXPECT_EQ(s.ContainsPlayer(), k.inside);
        if (k.inside) {
            EXPECT_NEAR(s.GetT(), k.t, 1e-4f);
        }
    }
}

TEST_F(SkyboxTest, LookBlendsAcrossTheStripAndHoldsTheEndLeftBy) {
    ShipAt({-30, 0, 0});
    Strip({0, 0, 0}, 0, a.get(), b.get());
    SkyboxController& sky = Controller();
    Jump();
    EXPECT_EQ(Tint(), Grey) << "before any strip: the default look";
    EXPECT_FLOAT_EQ(Rotation(), 45);

    MoveShip({0, 0, 0});
    Jump();
    EXPECT_NEAR(Tint().r, 0.5f, 1e-4f);
    EXPECT_NEAR(Tint().b, 0.5f, 1e-4f);
    EXPECT_NEAR(Rotation(), 180, 1e-3f) << "350 to 10 blends as plain numbers";
    EXPECT_NEAR(settings->FogColor().r, 0.5f, 1e-4f);

    MoveShip({9, 0, 0});
    Jump();
    MoveShip({40, 0, 0}); // left by the B end
    Jump();
    Jump();
    EXPECT_EQ(Tint(), Blue);
    EXPECT_FLOAT_EQ(Rotation(), 10);
    EXPECT_EQ(settings->FogColor(), White);
    EXPECT_NE(sky.LastPoint(), nullptr) << "the strip still governs";

    MoveShip({5, 0, 0}); // back in: blends again from B toward A
    Jump();
    EXPECT_NEAR(Tint().b, 0.75f, 1e-4f);
}

TEST_F(SkyboxTest, LookEasesTowardItsTargetAtTheRate) {
    ShipAt({-9.99f, 0, 0}); // at the A end
    Strip({0, 0, 0}, 0, a.get(), b.get());
    Controller(2);
    engine->Frame(0.1f); // 20 % of the way from grey to red
    EXPECT_NEAR(Tint().r, 0.5f + 0.5f * 0.2f, 2e-3f);
    EXPECT_NEAR(Tint().g, 0.5f * 0.8f, 2e-3f);
    EXPECT_NEAR(Rotation(), 45 + (350 - 45) * 0.2f, 0.5f);
}

TEST_F(SkyboxTest, FirstOfTwoOverlappingStripsGoverns) {
    ShipAt({0, 0, 0});
    Strip({0, 0, 0}, 0, a.get(), b.get(), "First");
    Strip({0, 0, 0}, 0, c.get(), c.get(), "Second");
    SkyboxController& sky = Controller();
    Jump();
    EXPECT_EQ(&sky.LastPoint()->Object(), engine->FindObject("First"));
    EXPECT_NEAR(Rotation(), 180, 1e-3f);
}

TEST_F(SkyboxTest, RespawnReturnsTheSkyToTheDefaultLook) {
    ShipSetup setup;
    setup.respawnTime = 0.5f;
    PlayerController& ship = ShipAt({9, 0, 0}, setup);
    Strip({0, 0, 0}, 0, a.get(), b.get());
    SkyboxController& sky = Controller();
    Jump();
    MoveShip({40, 0, 0});
    Jump();
    ASSERT_EQ(Tint(), Blue);

    ship.TakeDamage(1000);
    for (int i = 0; i < 10; ++i)
        Jump();
    EXPECT_EQ(sky.LastPoint(), nullptr);
    EXPECT_EQ(Tint(), Grey);
    EXPECT_FLOAT_EQ(Rotation(), 45);
    EXPECT_EQ(settings->FogColor(), Grey);
}

TEST_F(SkyboxTest, StripsSwitchedOffWhenTheControllerStartsAreIgnored) {
    ShipAt({0, 0, 0});
    SkyboxTransitionPoint& s = Strip({0, 0, 0}, 0, a.get(), b.get());
    s.Object().SetActive(false);
    Controller();
    s.Object().SetActive(true);
    Jump();
    EXPECT_EQ(Tint(), Grey);
}

} // namespace
