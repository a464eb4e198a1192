// Test fixture for turrets, groups and pick-ups: the combat fixture plus a turret (gun, health
// and tower on one object on the enemy layer, with an optional bar) and a ship that has a
// collider, so it can touch trigger volumes.
#pragma once

#include "combat/CombatFixture.h"
#include "combat/CombatTypes.h"
#include "combat/Turret.h"
#include "combat/TurretHealth.h"
#include "combat/TurretTower.h"
#include "platform/core/SceneObject.h"

namespace game::testing {

class TurretTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        platform::TypeRegistry::Get().Include(&RegisterCombatTypes); // copies keep these
    }

    struct TurretSetup : HealthFields {
        platform::Vec3 position{0, 0, 0};
        float health = 100;
        float detection = 14;
        float lossDistance = 20;
        float rateOfFire = 2;
        float damage = 5;
        int minCurrency = 50;
        int maxCurrency = 51;
        float respawnTime = 10;
        float idleInterval = 3;
        float idleSpeed = 30;
        float trackSpeed = 90;
        platform::Template* projectile = nullptr;
    };

    /// A turret: Turret (one weapon without a quiet phase), TurretHealth and TurretTower with
    /// its tower as a child, a sphere collider on the enemy layer.
    TurretHealth& MakeTurret(const TurretSetup& s) {
        auto& o = engine->CreateObject("Turret", nullptr, false);
        o.SetLayer(EnemyLayer);
        o.GetTransform().SetPosition(s.position);
        o.AddComponent<platform::SphereCollider>().SetRadius(0.8f);
        auto& tower = engine->CreateObject("Tower", &o);
        auto& muzzle = engine->CreateObject("Muzzle", &tower);
        auto& gun = o.AddComponent<Turret>();
        std::vector<EnemyWeapon> weapons(1);
        SetField(weapons[0], "_startDelay", 0.0f);
        SetField(weapons[0], "ShootPoint", &muzzle.GetTransform());
        SetField(weapons[0], "ProjectilePrefab", s.projectile);
        SetField<EnemyAttack>(gun, "_weapons", weapons);
        SetField<EnemyAttack>(gun, "_lossDistance", s.lossDistance);
        SetField(gun, "_detectionRadius", s.detection);
        SetField(gun, "_rateOfFire", s.rateOfFire);
        SetField(gun, "_damage", s.damage);
        SetField(gun, "_attackTime", 100.0f);
        SetField(gun, "_reloadingTime", 1.0f);
        SetField(gun, "_minCurrency", s.minCurrency);
        SetField(gun, "_maxCurrency", s.maxCurrency);
        auto& health = o.AddComponent<TurretHealth>();
        SetField(health, "_health", s.health);
        SetField(health, "_respawnTime", s.respawnTime);
        SetHealthFields(health, s);
        auto& towerTurn = o.AddComponent<TurretTower>();
        SetField(towerTurn, "_idleRotationInterval", s.idleInterval);
        SetField(towerTurn, "_idleRotationSpeed", s.idleSpeed);
        SetField(towerTurn, "_rotationSpeed", s.trackSpeed);
        SetField(towerTurn, "_tower", &tower.GetTransform());
        engine->FinishBuild(o);
        return health;
    }

    static Turret& Gun(TurretHealth& t) { return *t.GetComponent<Turret>(); }
    static platform::Transform& Tower(TurretHealth& t) {
        return t.Object().FindChild("Tower")->GetTransform();
    }

    /// The fixture's ship with a sphere collider, so it enters trigger volumes.
    PlayerController& TouchingShip(const ShipSetup& setup, const platform::Vec3& at) {
        PlayerController& ship = Ship(setup);
        ship.Object().AddComponent<platform::SphereCollider>().SetRadius(0.6f);
        rigidbody->SetPosition(at);
        return ship;
    }

    void MoveShip(const platform::Vec3& to) { rigidbody->SetPosition(to); }
};

} // namespace game::testing
