// Test fixture for the player ship: the economy fixture's engine (memory store, recorded
// analytics, publisher services) plus physics and input, and functions that build the ship, its
// health bar and weapons, and upgrades with fixed values, in a few lines.
#pragma once

#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeShip.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "player/AttackController.h"
#include "player/PlayerController.h"
#include "player/ShipRotation.h"
#include "support/EconomyFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

/// A weapon whose attack state the test sets.
class FakeWeapon : public AttackController {
public:
    bool IsAttack() const override { return attacking; }
    bool attacking = false;
};

class PlayerTest : public EconomyTest {
protected:
    static constexpr float Step = 0.02f; // one frame of exactly one physics step

    void SetUp() override {
        EconomyTest::SetUp(); // a fresh engine; the previous one's objects are gone
        assets.clear();
        weapons.clear();
        physics = &engine->AddModule<platform::PhysicsWorld>();
        input = &engine->AddModule<platform::InputModule>();
    }

    /// A float upgrade whose current level has `value`.
    UpgradeParameterF& FloatUpgrade(const std::string& id, float value) {
        auto u = std::make_unique<UpgradeParameterF>();
        SetField(*u, "_id", id);
        u->Initialize(*store, {UpgradeParameter(ValueText(value), 0),
                               UpgradeParameter(ValueText(value * 2), 10)});
        auto& ref = *u;
        assets.push_back(std::move(u));
        return ref;
    }

    /// A ship upgrade of `levels` levels, at `level`.
    UpgradeShip& ShipUpgrade(int levels, int level) {
        auto u = std::make_unique<UpgradeShip>();
        SetField(*u, "_id", std::string("Ship"));
        store->SetInt("UpgradeLevelShip", level);
        std::vector<UpgradeParameter> params;
        for (int i = 1; i <= levels; ++i)
            params.emplace_back(std::to_string(i), i * 10);
        u->Initialize(*store, params);
        auto& ref = *u;
        assets.push_back(std::move(u));
        return ref;
    }

    struct ShipSetup {
        float speed = 10;
        float health = 100;
        float lerp = 0.5f;
        float rotationSpeed = 1;
        float respawnTime = 2;
        float alarmThreshold = 0.3f;
        bool healthBar = false;
        int weapons = 0;
        bool joystickAfterShip = false; // build the joystick after the ship
    };

    /// The ship: PlayerController with a dynamic body (frozen to the plane), a ShipRotation
    /// and a joystick in the scene; optionally a health bar (an Image below a parent object)
    /// with its text, and fake weapons.
    PlayerController& Ship(const ShipSetup& setup) {
        auto addJoystick = [this] {
            joystick = &engine->CreateObject("Joystick").AddComponent<platform::Joystick>();
        };
        if (!setup.joystickAfterShip) addJoystick();

        auto& ship = engine->CreateObject("Ship", nullptr, false);
        auto& body = ship.AddComponent<platform::Rigidbody>();
        body.SetConstraints(platform::RigidbodyConstraints::FreezePositionY |
                            platform::RigidbodyConstraints::FreezeRotation);
        auto& rotation = ship.AddComponent<ShipRotation>();
        SetField(rotation, "_angle", 30.0f);
        SetField(rotation, "_minAngle", 5.0f);
        SetField(rotation, "_maxAngle", 45.0f);
        SetField(rotation, "_angleLerpSpeed", 1.0f);
        auto& pc = ship.AddComponent<PlayerController>();
        SetField(pc, "_moveSpeed", &FloatUpgrade("Speed", setup.speed));
        SetField(pc, "_health", &FloatUpgrade("Health", setup.health));
        SetField(pc, "_lerp", setup.lerp);
        SetField(pc, "_rotationSpeed", setup.rotationSpeed);
        SetField(pc, "_respawnTime", setup.respawnTime);
        SetField(pc, "_healthAlarmThreshold", setup.alarmThreshold);
        if (setup.healthBar) {
            healthBar = &engine->CreateObject("HealthBar");
            auto& fill = engine->CreateObject("Fill", healthBar);
            auto& label = engine->CreateObject("Label", healthBar);
            SetField(pc, "_indicator", &fill.AddComponent<platform::Image>());
            healthText = &label.AddComponent<platform::Text>();
            SetField(pc, "_textHealth", healthText);
        }
        std::vector<platform::ObjectRef<AttackController>> list;
        for (int i = 0; i < setup.weapons; ++i) {
            auto& w = engine->CreateObject("Weapon" + std::to_string(i), &ship);
            weapons.push_back(&w.AddComponent<FakeWeapon>());
            list.emplace_back(weapons.back());
        }
        SetField(pc, "_weapons", list);
        engine->FinishBuild(ship);
        if (setup.joystickAfterShip) addJoystick();
        rigidbody = &body;
        return pc;
    }

    void Hold(platform::Key key, bool down = true) { input->SetKey(key, down); }
    void Frames(int n, float dt = Step) {
        for (int i = 0; i < n; ++i)
            engine->Frame(dt);
    }

    static std::string ValueText(float v) { return std::to_string(v); }

    platform::PhysicsWorld* physics = nullptr;
    platform::InputModule* input = nullptr;
    platform::Joystick* joystick = nullptr;
    platform::Rigidbody* rigidbody = nullptr;
    platform::SceneObject* healthBar = nullptr;
    platform::Text* healthText = nullptr;
    std::vector<FakeWeapon*> weapons;
    std::vector<std::unique_ptr<Upgrade>> assets;
};

} // namespace game::testing
