/*
 * Checks how a LevelConfig turns the integer stored under "CurrentLevel" into a scene name, a
 * reward and enemy multipliers. The config keeps the index after its first read, so a test writes
 * the store first and queries afterwards, and calls ResetLevel when a newer store value has to be
 * seen. NextLevel goes the other way and writes the advanced index back to the store.
 */
#include "world/LevelConfig.h"
#include "world/SceneList.h"
#include "world/WorldFixture.h"

#include <set>

using namespace game;
using namespace game::testing;

namespace {

class LevelConfigTest : public WorldTest {
protected:
    static LevelData Named(const std::string& scene, int reward = 0) {
        LevelData d;
        d._sceneName = scene;
        d._reward = reward;
        return d;
    }
};

TEST_F(LevelConfigTest, IndexIsReadFromTheStoreOnceAndAdvancedWithoutReading) {
    LevelConfig config;
    config.SetLevels({Named("Level1"), Named("Level2"), Named("Level3")});
    store->SetInt("CurrentLevel", 1);
    EXPECT_EQ(config.LevelIndex(*store), 1);
    store->SetInt("CurrentLevel", 0); // cached: a later store value is not seen
    EXPECT_EQ(config.LevelIndex(*store), 1);
    EXPECT_EQ(config.GetSceneName(*store), "Level2");

    config.NextLevel(*store);
    EXPECT_EQ(config.LevelIndex(*store), 2);
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 2);
    EXPECT_TRUE(config.LevelAvailable(*store));
    // Three levels end at index 2, so this moves to 3, and the lookups below answer with null, ""
    // and 0.
    config.NextLevel(*store);
    EXPECT_FALSE(config.LevelAvailable(*store));
    EXPECT_EQ(config.CurrentLevelData(*store), nullptr);
    EXPECT_EQ(config.GetSceneName(*store), "");
    EXPECT_EQ(config.GetReward(*store), 0);

    store->SetInt("CurrentLevel", 0);
    // Without this the config would go on answering 3 and miss the 0 just written.
    config.ResetLevel();
    EXPECT_EQ(config.LevelIndex(*store), 0);
}

TEST_F(LevelConfigTest, MissingKeyStartsAtTheFirstLevel) {
    LevelConfig config;
    LevelData first = Named("Only", 250);
    first._enemyHealthMultiplier = 1.5f;
    first._enemyDamageMultiplier = 2;
    config.SetLevels({first});
    EXPECT_EQ(config.LevelIndex(*store), 0);
    EXPECT_EQ(config.GetReward(*store), 250);
    EXPECT_FLOAT_EQ(config.GetEnemyHealthMultiplier(*store), 1.5f);
    EXPECT_FLOAT_EQ(config.GetEnemyDamageMultiplier(*store), 2.0f);
}

TEST_F(LevelConfigTest, SceneListPickIsFixedPerLevelIndexAndCoversTheList) {
    SceneList list;
    list.SetScenes({"A", "B", "C"});
    LevelData picked;
    picked._sceneList = &list;
    picked._sceneName = "Unused";
    LevelConfig config;
    // The copies share one list pointer, so the index is the one thing that can change the pick.
    config.SetLevels(std::vector<LevelData>(40, picked));

    std::set<std::string> seen;
    for (int index = 0; index < 40; ++index) {
        store->SetInt("CurrentLevel", index);
        config.ResetLevel();
        const std::string first = config.GetSceneName(*store);
        EXPECT_EQ(config.GetSceneName(*store), first) << index; // same index, same scene
        EXPECT_NE(first, "Unused");
        seen.insert(first);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));

    // An empty list falls back to the scene name.
    list.SetScenes({});
    // Index 39 is still cached, and emptying the shared list takes effect without a reset.
    EXPECT_EQ(config.GetSceneName(*store), "Unused");
}

} // namespace
