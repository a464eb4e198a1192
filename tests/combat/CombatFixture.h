// Test fixture for combat: the player fixture's engine, ship and upgrades, plus battle areas
// built from boxes, enemy kinds with fixed numbers, enemy ships with their attack, the ship's
// weapons, and projectile templates, each in a line or two.
#pragma once

#include "combat/AreasOfBattle.h"
#include "combat/EnemyAttack.h"
#include "combat/EnemyController.h"
#include "combat/EnemyCurrency.h"
#include "combat/LevelEnemies.h"
#include "economy/EnemyData.h"
#include "economy/UpgradeParameterFWeapon.h"
#include "feedback/FeedbackContinuingSO.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/AttackController.h"
#include "player/PlayerFixture.h"
#include "player/PlayerTypes.h"
#include "world/LevelConfig.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace game::testing {

// Builds combat scenes from plain numbers: the helpers make areas, enemy ships, weapons,
// projectile templates and level factors and hand back references to them. Enemy and Weapon create
// their object unfinished, write the private fields by name, and call FinishBuild last. Components
// keep raw pointers to enemy kinds, templates and level configurations, so the fixture's vectors
// own those objects and hold them past the base teardown. SetUp must have run before a helper is
// called, because it creates the asset database that templates refer to.
class CombatTest : public PlayerTest {
protected:
    // These are layer numbers, not masks. Projectile shifts 1 by them, so 9 becomes the mask 512
    // and 8 becomes 256, and Weapon goes through LayerMask::Of.
    static constexpr int EnemyLayer = 9;
    static constexpr int PlayerLayer = 8;

    void SetUp() override {
        PlayerTest::SetUp();
        // TearDown leaves data alone, so when a test calls SetUp again in its body, this is where
        // the enemy kinds of the previous round are freed.
        data.clear();
        // Templates hold on to the database they were built with, so they go before the database
        // is replaced below.
        templates.clear();
        // Projectile names its components by strings such as "Rigidbody" and "ParticleSystem". The
        // registry must know the physics, render and player types before such a template can be
        // turned into objects.
        auto& registry = platform::TypeRegistry::Get();
        registry.Include(&platform::RegisterPhysicsTypes);
        registry.Include(&platform::RegisterRenderTypes);
        registry.Include(&RegisterPlayerTypes);
        database = std::make_unique<platform::AssetDatabase>();
    }

    void TearDown() override {
        // The base is torn down first, because scene components still point into configs and
        // templates. Those are released next, and the database that the templates refer to goes
        // last.
        PlayerTest::TearDown();
        configs.clear();
        templates.clear();
        database.reset();
    }

    using Box = std::pair<platform::Vec3, platform::Vec3>; // centre, size

    /// Battle areas; entry i lists the boxes of area i.
    AreasOfBattle& Areas(const std::vector<std::vector<Box>>& areas) {
        auto& root = engine->CreateObject("Areas", nullptr, false);
        std::vector<AreasList> lists;
        // The counter runs on across areas, so every box gets its own name: one box in area 0 and
        // two in area 1 give Box0, Box1 and Box2.
        int n = 0;
        for (const auto& boxes : areas) {
            AreasList list;
            for (const auto& [centre, size] : boxes) {
                auto& o = engine->CreateObject("Box" + std::to_string(n++), &root);
                o.GetTransform().SetPosition(centre);
                auto& box = o.AddComponent<platform::BoxCollider>();
                box.SetSize(size);
                // A disabled collider still describes a shape for the area list, but does not
                // stand in the field as an obstacle to ships and shots.
                box.SetEnabled(false);
                list.Add(box);
            }
            // The position in lists is the area's index, so one entry is pushed per area, in the
            // caller's order. Where areas overlap, that order decides which one is found first.
            lists.push_back(std::move(list));
        }
        auto& areasOfBattle = root.AddComponent<AreasOfBattle>();
        engine->FinishBuild(root);
        areasOfBattle.SetAreas(std::move(lists));
        return areasOfBattle;
    }

    /// One area covering the whole test field.
    AreasOfBattle& OneArea() { return Areas({{{{0, 0, 0}, {400, 20, 400}}}}); }

    // rateOfFire is in shots per second, so the default of 2 means one every 0.5 s. attackTime and
    // reloading are the seconds of burst and of pause in the cycle that EnemySetup::useReloading
    // turns on.
    struct Kind {
        float health = 100;
        float detection = 20;
        float rateOfFire = 2;
        float damage = 10;
        float respawn = 5;
        float attackTime = 2;
        float reloading = 3;
        int minCurrency = 10;
        int maxCurrency = 20;
    };
    // SetParameters takes its numbers by position, so a field added to Kind has to be passed in
    // the matching place. The returned reference stays valid while data grows, since the vector
    // moves only the owning pointers.
    EnemyData& Data(const Kind& k) {
        auto d = std::make_unique<EnemyData>();
        d->SetParameters(k.health, k.detection, k.rateOfFire, k.damage, k.respawn, k.attackTime,
                         k.reloading, k.minCurrency, k.maxCurrency);
        data.push_back(std::move(d));
        return *data.back();
    }

    /// What enemy ships and turrets author alike about their health.
    struct HealthFields {
        float recovery = 0.1f;
        float recoveryDelay = 3;
        bool useRespawn = true;
        bool healthBar = false;
    };
    /// Sets `f` on `health`, with a bar (HealthBar) when it asks for one.
    void SetHealthFields(EnemyHealth& health, const HealthFields& f) {
        SetField(health, "_healthRecovery", f.recovery);
        SetField(health, "_healthRecoveryDelay", f.recoveryDelay);
        SetField(health, "_useRespawn", f.useRespawn);
        if (f.healthBar) HealthBar(health);
    }

    // Inherits HealthFields so that Enemy can pass the whole setup to SetHealthFields. The default
    // loss distance of 30 exceeds the default detection of 20: between the two, an enemy keeps
    // whichever mode it is in.
    struct EnemySetup : HealthFields {
        platform::Vec3 position{0, 0, 0};
        Kind kind;
        float lossDistance = 30;
        bool useReloading = false;
        // Counts only with useReloading. Without the cycle, the first shot waits for startDelay
        // plus one interval, whatever is set here.
        float cycleStartDelay = 1; // the weapon's quiet phase
        float startDelay = 0;      // the weapon's StartDelay
        platform::Template* projectile = nullptr;
        float speed = 0;                            // patrol and attack speed
        FeedbackContinuingSO* shootSound = nullptr; // the weapon's firing sound
    };

    /// An enemy ship: EnemyController then EnemyAttack with one weapon, a body and a sphere
    /// collider on the enemy layer.
    EnemyController& Enemy(const EnemySetup& s) {
        auto& o = engine->CreateObject("Enemy", nullptr, false);
        // The layer is what Weapon's enemy mask and the projectile's _enemyLayerMask select, so a
        // ship on another layer would not match either.
        o.SetLayer(EnemyLayer);
        o.GetTransform().SetPosition(s.position);
        auto& body = o.AddComponent<platform::Rigidbody>();
        body.SetConstraints(platform::RigidbodyConstraints::FreezePositionY);
        o.AddComponent<platform::SphereCollider>().SetRadius(0.5f);
        auto& enemy = o.AddComponent<EnemyController>();
        SetField(enemy, "_data", &Data(s.kind));
        // One number feeds both speeds, so the default of 0 keeps the ship where the test put it,
        // patrolling or attacking.
        SetField(enemy, "_speed", s.speed);
        SetField(enemy, "_attackSpeed", s.speed);
        SetHealthFields(enemy, s);
        auto& muzzle = engine->CreateObject("Muzzle", &o);
        auto& attack = o.AddComponent<EnemyAttack>();
        std::vector<EnemyWeapon> weapons(1);
        // StartDelay and _startDelay are two separate fields with nearly the same name: the first
        // delays firing without the cycle, the second is the quiet phase of the cycle.
        SetField(weapons[0], "StartDelay", s.startDelay);
        SetField(weapons[0], "_startDelay", s.cycleStartDelay);
        SetField(weapons[0], "_useReloading", s.useReloading);
        SetField(weapons[0], "ShootPoint", &muzzle.GetTransform());
        SetField(weapons[0], "ProjectilePrefab", s.projectile);
        SetField(weapons[0], "_feedbackShoot", s.shootSound);
        SetField(attack, "_weapons", weapons);
        SetField(attack, "_lossDistance", s.lossDistance);
        // Comes after the last field is set, so the components start with their data, weapon and
        // health values in place.
        engine->FinishBuild(o);
        return enemy;
    }

    /// A health bar on `health`'s object: a "Frame" holding its "Fill" and its "Text".
    void HealthBar(EnemyHealth& health) {
        auto& frame = engine->CreateObject("Frame", &health.Object());
        auto& fill = engine->CreateObject("Fill", &frame);
        auto& label = engine->CreateObject("Text", &frame);
        SetField(health, "_indicator",
                 platform::ObjectRef<platform::Image>(&fill.AddComponent<platform::Image>()));
        SetField(health, "_textHealth",
                 platform::ObjectRef<platform::Text>(&label.AddComponent<platform::Text>()));
    }

    // With the defaults this enemy stands still, has no projectile, and turns hostile to a ship
    // within 20 in the same area.
    EnemyController& EnemyAt(const platform::Vec3& position) {
        EnemySetup s;
        s.position = position;
        return Enemy(s);
    }

    /// A weapon upgrade whose current level has `value`.
    UpgradeParameterFWeapon& WeaponUpgrade(const std::string& id, float value) {
        auto u = std::make_unique<UpgradeParameterFWeapon>();
        SetField(*u, "_id", id);
        // Both levels carry the same value, so the upgrade yields it whichever of the two is
        // current.
        u->Initialize(*store, {UpgradeParameter(ValueText(value), 0),
                               UpgradeParameter(ValueText(value), 10)});
        // Taken before the move, which leaves u empty. The object itself stays at its address, now
        // owned by assets.
        auto& ref = *u;
        assets.push_back(std::move(u));
        return ref;
    }

    /// A weapon of type W on its own object below `parent` (none: at the root).
    template <class W = AttackController>
    W& Weapon(float range, float damage, float rate, platform::SceneObject* parent = nullptr,
              platform::Template* projectile = nullptr) {
        auto& o = engine->CreateObject("Weapon", parent, false);
        auto& w = o.AddComponent<W>();
        // The fields belong to AttackController, so the base is named explicitly. This keeps the
        // lookup right when W is a class derived from it.
        SetField<AttackController>(w, "attackRange", range);
        SetField<AttackController>(w, "enemyLayer", platform::LayerMask::Of(EnemyLayer));
        SetField<AttackController>(w, "_damage", &WeaponUpgrade("WeaponDamage", damage));
        SetField<AttackController>(w, "_rateOfFire", &WeaponUpgrade("WeaponRateOfFire", rate));
        SetField<AttackController>(w, "_projectile", projectile);
        engine->FinishBuild(o);
        return w;
    }

    /// A projectile template: a trigger sphere with a body, flying at `speed`.
    platform::Template& Projectile(bool enemy, float speed, bool missile = false,
                                   bool effects = false) {
        // The order matters: the effects branch below reaches ProjectileController by its index,
        // 2. A component inserted before it would receive the effect references instead.
        platform::Json comps = platform::Json::array(
            {{{"type", "Rigidbody"}, {"fields", {{"constraints", "FreezePositionY"}}}},
             {{"type", "SphereCollider"}, {"fields", {{"radius", 0.3}, {"isTrigger", true}}}},
             {{"type", "ProjectileController"},
              {"fields",
               {{"speed", speed},
                {"_isEnemyProjectile", enemy},
                {"_enemyLayerMask", 1 << EnemyLayer},
                {"_playerLayerMask", 1 << PlayerLayer}}}}});
        // Appended at the end, so the controller keeps index 2, and before root is built, because
        // root takes its own copy of comps.
        if (missile)
            comps.push_back(
                {{"type", "HomingMissile"},
                 {"fields", {{"speed", speed}, {"turnSpeed", 720}, {"hitRadius", 0.6}}}});
        platform::Json root = {{"name", "Shot"}, {"components", comps}};
        if (effects) {
            // A muzzle flash and hit particles, as children the projectile leaves behind.
            auto burst = [](const char* name) {
                // With no play on awake, no looping and a rate of 0, the system stays silent until
                // it is started, then emits 5 particles at once.
                return platform::Json{{"name", name},
                                      {"components",
                                       {{{"type", "ParticleSystem"},
                                         {"fields",
                                          {{"playOnAwake", false},
                                           {"looping", false},
                                           {"rateOverTime", 0},
                                           {"bursts", {{{"time", 0}, {"count", 5}}}}}}}}}};
            };
            root["children"] = {burst("Flash"), burst("Hit")};
            // The hit effect refers to the ParticleSystem on its child, the flash to the child
            // object itself. Both names must match those passed to burst.
            root["components"][2]["fields"]["effect"] = {{"ref", "Hit#ParticleSystem"}};
            root["components"][2]["fields"]["_flashingEffect"] = {{"ref", "Flash"}};
        }
        // The name takes the vector's size before the push, so the first template in an empty list
        // is shot0 and later names do not repeat.
        templates.push_back(std::make_unique<platform::Template>(
            "shot" + std::to_string(templates.size()), "test", root, *database));
        return *templates.back();
    }

    // A factor of 1 leaves the enemy's own number unchanged. With damage at 1.5, an enemy damage
    // of 10 becomes 15.
    struct Factors {
        float health = 1, damage = 1;
    };
    /// The scene's LevelEnemies naming a level configuration with one level per entry of
    /// `levels`, whose stored "CurrentLevel" is `current`.
    LevelEnemies& LevelFactors(const std::vector<Factors>& levels, int current = 0) {
        auto config = std::make_unique<LevelConfig>();
        std::vector<LevelData> list;
        for (const Factors& f : levels) {
            LevelData d;
            d._enemyHealthMultiplier = f.health;
            d._enemyDamageMultiplier = f.damage;
            list.push_back(d);
        }
        config->SetLevels(std::move(list));
        // current counts from zero, so the default picks the first entry of levels.
        store->SetInt(LevelConfig::StoreKey, current);
        auto& enemies = engine->CreateObject("LevelEnemies").AddComponent<LevelEnemies>();
        // The raw pointer is handed over before config is moved from. It stays good afterwards
        // because configs keeps the same object alive until TearDown.
        enemies.SetLevelConfig(config.get());
        configs.push_back(std::move(config));
        return enemies;
    }

    std::vector<std::unique_ptr<EnemyData>> data;
    std::vector<std::unique_ptr<LevelConfig>> configs;
    std::vector<std::unique_ptr<platform::Template>> templates;
    std::unique_ptr<platform::AssetDatabase> database;
};

} // namespace game::testing
