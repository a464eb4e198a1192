// The ship and camera-rig templates of the game's own content, instantiated headless with the
// real upgrade table; and a flight through them driven by the joystick's keyboard axes.
#include "economy/Initialization.h"
#include "economy/UpgradeShip.h"
#include "game/GameTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UISystem.h"
#include "player/Booster.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "player/ShipSwitch.h"
#include "player/SpawnPoint.h"
#include "support/EconomyFixture.h"

#include <set>

using namespace game;
using namespace game::testing;
using platform::Key;
using platform::SceneObject;
using platform::Vec3;
namespace math = platform::math;

namespace {

// Sets up what a spawned ship relies on: registered types, loaded content, physics, input, UI and
// upgrade levels. Tests then build objects by template name through Spawn and drive them with
// input or purchases.
class PlayerContentTest : public EconomyTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the engine it provides is used below.
        EconomyTest::SetUp();
        // The game's types must be known before LoadAll reads content that names them.
        platform::TypeRegistry::Get().Include(&RegisterGameTypes);
        const platform::ContentStatus loaded = database.LoadAll();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on
        // content that failed to load.
        ASSERT_TRUE(loaded.IsOk()) << loaded.Error().Message();
        engine->AddModule<platform::PhysicsWorld>();
        input = &engine->AddModule<platform::InputModule>();
        engine->AddModule<platform::UISystem>(*engine, input); // runs the animators

        // Start-up as every scene has it: the tables give the upgrades their levels.
        auto& start = engine->CreateObject("Initialization", nullptr, false);
        // Added to an inactive object, so the three tables are assigned before FinishBuild starts
        // it; the error can be read only after that.
        auto& init = start.AddComponent<Initialization>();
        SetField(init, "_upgrades", database.Find<UpgradesCSVConverter>("tables/upgrades"));
        SetField(init, "_enemyCSVConverter", database.Find<EnemyCSVConverter>("tables/enemies"));
        SetField(init, "_crystalCSVConverter",
                 database.Find<CrystalCSVConverter>("tables/crystals"));
        engine->FinishBuild(start);
        ASSERT_FALSE(init.Error().has_value());
    }

    // Builds the named template at the given position with no rotation, so a fresh ship faces +z
    // and the direction checks can use world axes.
    SceneObject& Spawn(const std::string& name, const Vec3& at = {0, 0, 0}) {
        const platform::Template* tpl = database.FindTemplate(name);
        EXPECT_NE(tpl, nullptr) << name;
        SceneObject* object = platform::Instantiate(*engine, *tpl, at, math::Identity);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    platform::AssetDatabase database;
    // A plain pointer to the module added to the engine in SetUp; tests press keys through it.
    platform::InputModule* input = nullptr;
};

TEST_F(PlayerContentTest, ShipTemplateHasFiveDistinctModelsWithFlames) {
    SceneObject& ship = Spawn("ship");
    // Spawning alone must register the ship as the instance, as no frame has run yet.
    ASSERT_EQ(PlayerController::Instance(), ship.GetComponent<PlayerController>());
    EXPECT_GT(PlayerController::Instance()->MaxHealth(), 0);
    auto* models = ship.FindChild("Models");
    ASSERT_NE(models, nullptr);
    // Stops the test on a different count, because the loop below indexes children 0 to 4.
    ASSERT_EQ(models->GetTransform().ChildCount(), 5u);

    std::set<std::vector<int>> shapes; // mesh kinds per model: all five differ
    int shown = 0;
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        SceneObject& model = models->GetTransform().Child(i).Object();
        shown += model.ActiveSelf() ? 1 : 0;
        std::vector<platform::MeshRenderer*> meshes;
        // The argument true includes inactive objects. Without it the hidden models would all give
        // the same empty list and could not be told apart.
        model.GetComponentsInChildren(meshes, true);
        std::vector<int> kinds;
        for (auto* m : meshes)
            kinds.push_back(static_cast<int>(m->Kind()));
        // Lists are compared element by element, so number and order of the meshes both count. Two
        // models with equal lists would fall together and leave fewer than five entries.
        shapes.insert(kinds);
        std::vector<Booster*> flames;
        model.GetComponentsInChildren(flames, true);
        EXPECT_FALSE(flames.empty());
        for (auto* f : flames) {
            auto* particles = f->GetComponentInChildren<platform::ParticleSystem>(true);
            ASSERT_NE(particles, nullptr);
            // Particles stream backward, along the flame's length axis (its y).
            const Vec3 stream = particles->GetTransform().Forward();
            // The ship is unrotated and faces +z, so backward is -z in world space.
            EXPECT_NEAR(math::Distance(stream, Vec3{0, 0, -1}), 0, 1e-4);
            EXPECT_NEAR(math::Distance(f->GetTransform().Up(), Vec3{0, 0, -1}), 0, 1e-4);
            // Flames of hidden models are created (and find their ship) when shown.
            if (model.ActiveSelf()) {
                EXPECT_TRUE(f->IsPlayer());
            }
        }
    }
    EXPECT_EQ(shapes.size(), 5u);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(models->GetTransform().Child(0).Object().ActiveSelf()); // ship level 1
    EXPECT_NE(ship.FindChild("HealthBarAnchor"), nullptr);
    auto* muzzle = ship.GetComponent<SpawnPoint>();
    ASSERT_NE(muzzle, nullptr);
    // Compares addresses: the component must refer to the transform of this very muzzle.
    EXPECT_EQ(muzzle->Point(), &ship.FindChild("Muzzles/Muzzle1")->GetTransform());
}

TEST_F(PlayerContentTest, BoughtShipModelPopsIn) {
    SceneObject& ship = Spawn("ship");
    auto* models = ship.FindChild("Models");
    ASSERT_NE(models, nullptr);
    SceneObject& second = models->GetTransform().Child(1).Object();
    // Read while the model is still hidden, because the pop animation changes the scale and this
    // is the value it must end at.
    const Vec3 own = second.GetTransform().LocalScale();
    engine->RunFor(0.1f);
    auto* upgrade = database.Find<UpgradeShip>("upgrades/ship");
    ASSERT_NE(upgrade, nullptr);
    upgrade->Buy(true);
    // No frame has run since the purchase, so the switch of models has to happen inside Buy.
    ASSERT_TRUE(second.ActiveSelf());
    // A single frame shows the start of the animation; the later runs add 0.2 s and 1 s to see it
    // grow and then settle.
    engine->Frame(1.0f / 60.0f);
    EXPECT_LT(second.GetTransform().LocalScale().x, own.x * 0.5f); // small at first
    engine->RunFor(0.2f);
    EXPECT_GT(second.GetTransform().LocalScale().x, own.x * 0.5f); // growing
    engine->RunFor(1.0f);
    EXPECT_NEAR(second.GetTransform().LocalScale().x, own.x, 1e-4); // settled at its own size
    // The new model replaces the old one and is not shown on top of it.
    EXPECT_FALSE(models->GetTransform().Child(0).Object().ActiveSelf());
}

TEST_F(PlayerContentTest, CameraRigFollowsTheShip) {
    SceneObject& ship = Spawn("ship", {4, 0, 2});
    // Spawned after the ship, so the rig finds it at once and the offset can be read without
    // running a frame.
    SceneObject& rig = Spawn("camera_rig");
    ASSERT_EQ(CameraFollow::Instance(), rig.GetComponent<CameraFollow>());
    EXPECT_TRUE(CameraFollow::Instance()->FollowsShip());
    EXPECT_EQ(platform::Camera::Main(*engine), rig.GetComponentInChildren<platform::Camera>());
    const Vec3 offset = rig.GetTransform().Position() - ship.GetTransform().Position();
    EXPECT_GT(offset.y, 0); // above
    EXPECT_LT(offset.z, 0); // and behind
}

TEST_F(PlayerContentTest, JoystickFliesTheShipOutFromTheSpawnPointAndBack) {
    auto& spawn = engine->CreateObject("SpawnPoint");
    // Turned by 90 degrees, while the stick works in world axes: W must still fly the ship along
    // +z with a heading of 0.
    spawn.GetTransform().SetPositionAndRotation(Vec3{10, 0, -5}, math::Euler(0, 90, 0));
    // Bound before the ship is spawned and held for the whole test, because the respawn at the end
    // asks for this point.
    auto spawnPoint = PlayerController::SpawnPoint.Bind([&] { return &spawn.GetTransform(); });
    engine->CreateObject("Joystick").AddComponent<platform::Joystick>();
    SceneObject& shipObject = Spawn("ship", spawn.GetTransform().Position());
    SceneObject& rig = Spawn("camera_rig");
    PlayerController& ship = *PlayerController::Instance();
    const Vec3 start = ship.GetTransform().Position();
    const Vec3 offset = rig.GetTransform().Position() - start; // the rig's offset at rest
    // Holds a key for the given time and releases it without running another frame, so positions
    // read right after a call are those of a ship still at speed.
    auto fly = [&](Key key, float seconds) {
        input->SetKey(key, true);
        engine->RunFor(seconds);
        input->SetKey(key, false);
    };

    fly(Key::W, 3);
    const Vec3 out = ship.GetTransform().Position();
    EXPECT_GT(out.z - start.z, 5);     // flew forward
    EXPECT_NEAR(out.x, start.x, 1e-3); // and straight
    EXPECT_NEAR(math::EulerAngles(ship.TargetRotation()).y, 0, 1e-3);
    // The rig's distance includes the speed zoom, so the resting offset is scaled by it. The
    // tolerance of 3 leaves room for the rig trailing a moving ship.
    EXPECT_NEAR(math::Distance(rig.GetTransform().Position() - out,
                               offset * CameraFollow::Instance()->FovMultiplier()),
                0, 3); // the rig kept up

    fly(Key::S, 3);
    engine->RunFor(4); // stick released: the ship coasts to a halt
    const Vec3 back = ship.GetTransform().Position();
    // At a speed this low the heading is no longer updated, which is why it can still be 180
    // below.
    EXPECT_LT(math::Magnitude(ship.Direction()), 0.1f);
    // A loose bound: the second flight first has to cancel the forward speed, so equal times do
    // not bring the ship exactly back.
    EXPECT_LT(std::abs(back.z - start.z), std::abs(out.z - start.z) * 0.5f); // most of the way back
    EXPECT_NEAR(math::EulerAngles(ship.TargetRotation()).y, 180, 1e-3);      // heading held
    for (const Vec3& p : {out, back})
        EXPECT_EQ(p.y, 0); // never leaves the plane

    // Destroyed far away, it comes back at the spawn point.
    ship.TakeDamage(ship.MaxHealth());
    // Destruction hides the ship within the TakeDamage call, before any frame.
    EXPECT_FALSE(shipObject.ActiveSelf());
    // Has to be longer than the respawn time in the ship's template.
    engine->RunFor(3.5f);
    EXPECT_TRUE(shipObject.ActiveSelf());
    // Some room is left for movement in the frames between the respawn and this check.
    EXPECT_NEAR(math::Distance(ship.GetTransform().Position(), start), 0, 0.5f);
}

} // namespace
