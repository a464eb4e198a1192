// Bonus drops of destroyed enemy ships: one draw per destruction against the chance, a pick-up
// chosen among the templates, and none outside the level progression.
#include "combat/EnemyBonusSpawner.h"
#include "combat/TurretFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

class EnemyBonusSpawnerTest : public TurretTest {
protected:
    /// An enemy with a bonus spawner over two pick-up templates "DropA" and "DropB"; it comes
    /// back one frame after each destruction.
    EnemyController& Dropper(float chance) {
        for (const char* name : {"DropA", "DropB"})
            templates.push_back(std::make_unique<platform::Template>(
                name, "test", platform::Json{{"name", name}}, *database));
        EnemySetup s;
        s.position = {5, 0, 7};
        s.kind.respawn = 0.01f;
        EnemyController& enemy = Enemy(s);
        auto& spawner = enemy.Object().AddComponent<EnemyBonusSpawner>();
        SetField(spawner, "_chance", chance);
        SetField(spawner, "_bonusPrefabs",
                 std::vector<platform::Template*>{templates[templates.size() - 2].get(),
                                                  templates.back().get()});
        return enemy;
    }
    /// The names of the pick-ups made by one destruction drawn from `seed`.
    std::string DropFrom(EnemyController& enemy, uint64_t seed) {
        std::string made;
        auto sub = EnemyBonusSpawner::DroppedStatic.Subscribe([&](platform::SceneObject& o) {
            made += o.Name();
            EXPECT_EQ(o.GetTransform().Position(), (Vec3{5, 0, 7})) << "where the ship was";
        });
        engine->GetRandom().SetSeed(seed);
        enemy.TakeDamage(1e6f);
        Frames(2); // back again
        return made;
    }
};

TEST_F(EnemyBonusSpawnerTest, EachDestructionDrawsOnceAgainstTheChance) {
    AddControllers(1, 1);
    OneArea();
    Ship({});
    rigidbody->SetPosition({0, 0, 300});
    struct Case {
        uint64_t seed;
        float chance;
        const char* expected; // the pick-up made, "" for none
    } cases[] = {
        {1, 0.0f, ""},        // a draw of 0.70
        {9, 0.0f, ""},        // 0.003: a chance of 0 never drops
        {1, 1.0f, "DropA"},   // 0.70
        {22, 1.0f, "DropA"},  // 0.99: a chance of 1 always drops
        {2, 0.25f, "DropA"},  // 0.10
        {13, 0.25f, "DropB"}, // 0.24, just below
        {4, 0.25f, ""},       // 0.26, just above
        {23, 0.5f, "DropA"},  // 0.43
        {7, 0.5f, ""},        // 0.70
        {14, 0.75f, "DropA"}, // 0.72
        {6, 0.75f, ""},       // 0.77
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " chance " + std::to_string(c.chance));
        EnemyController& enemy = Dropper(c.chance);
        Frames(1);
        EXPECT_EQ(DropFrom(enemy, c.seed), c.expected);
        engine->DestroyImmediate(enemy.Object());
    }
}

TEST_F(EnemyBonusSpawnerTest, AQuarterChanceDropsForAboutOneShipInFour) {
    AddControllers(1, 1);
    OneArea();
    Ship({});
    rigidbody->SetPosition({0, 0, 300});
    EnemyController& enemy = Dropper(0.25f);
    int drops = 0;
    auto sub = EnemyBonusSpawner::DroppedStatic.Subscribe([&](platform::SceneObject&) { ++drops; });
    Frames(1);
    for (int i = 0; i < 400; ++i) {
        enemy.TakeDamage(1e6f);
        Frames(2);
    }
    EXPECT_GT(drops, 70);
    EXPECT_LT(drops, 130);
}

TEST_F(EnemyBonusSpawnerTest, NothingDropsWithoutALevelController) {
    OneArea();
    Ship({});
    rigidbody->SetPosition({0, 0, 300});
    EnemyController& enemy = Dropper(1.0f);
    Frames(1);
    for (uint64_t seed : {1u, 2u, 3u})
        EXPECT_EQ(DropFrom(enemy, seed), "");
}

} // namespace
} // namespace game::testing
