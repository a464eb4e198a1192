/*
 * Tests the parts that tie a level scene to the stored level index: the quest that starts the
 * scene's goal and reveals the return teleport, the progress panel that copies the level bar, and
 * the component that builds a level from a template. The index flows from the store through a
 * shared LevelConfig to these components, and a claimed reward sends it back one higher.
 * Components get their fields between Unbuilt and Finish, and the quest tests run one frame before
 * they look at the outcome.
 */
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/LevelConfig.h"
#include "world/LevelController.h"
#include "world/LevelInitialization.h"
#include "world/LevelProgress.h"
#include "world/LevelQuest.h"
#include "world/LevelQuestHandler.h"
#include "world/TeleportReturn.h"
#include "world/WorldController.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Stands for the scene's quest handler.
class FakeQuestHandler : public platform::Component, public LevelQuestHandler {
public:
    // Records each reward it is given, so a test can check both the amount and that the start came
    // just once.
    bool StartLevelQuest(int reward) override {
        started.push_back(reward);
        return hasQuest;
    }
    platform::Subscription SubscribeRewardClaimed(std::function<void()> handler) override {
        return rewardClaimed.Subscribe(std::move(handler));
    }
    std::vector<int> started;
    // Plays the part of the player claiming the reward.
    void ClaimReward() { rewardClaimed.Raise(); }
    bool hasQuest = true;
    platform::Event<FakeQuestHandler> rewardClaimed;
};

class LevelSceneTest : public WorldTest {
protected:
    // Rewards are 100, 200, 300 and so on, so the amount that arrives tells which level was used.
    LevelConfig& Config(int levels) {
        std::vector<LevelData> list(static_cast<size_t>(levels));
        for (int i = 0; i < levels; ++i)
            list[static_cast<size_t>(i)]._reward = 100 * (i + 1);
        config.SetLevels(list);
        return config;
    }

    // Belongs to the fixture and is not renewed by a repeated SetUp, so a cached index carries
    // over from one round to the next until ResetLevel is called.
    LevelConfig config;
};

TEST_F(LevelSceneTest, LevelQuestMakesTheFirstQuestTheGoalAndRevealsTheReturnOnReward) {
    store->SetInt("CurrentLevel", 1);
    Config(3);
    auto& handler = engine->CreateObject("Quests").AddComponent<FakeQuestHandler>();
    auto& teleport = engine->CreateObject("Return");
    teleport.AddComponent<TeleportReturn>();
    auto& o = Unbuilt("Level");
    SetField(o.AddComponent<LevelQuest>(), "_levelConfig", &config);
    Finish(o);

    engine->Frame(1.0f / 60);
    // Index 1 has the reward 100 * (1 + 1) = 200.
    EXPECT_EQ(handler.started, (std::vector<int>{200}));
    EXPECT_FALSE(teleport.ActiveSelf());

    handler.ClaimReward();
    EXPECT_TRUE(teleport.ActiveSelf());
    // The store and the config's cached index must move together, or this session and the next
    // would disagree about the level.
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 2);
    EXPECT_EQ(config.LevelIndex(*store), 2);
}

TEST_F(LevelSceneTest, LevelQuestWithoutQuestsOrLevelLeavesTheReturnAlone) {
    struct Case {
        bool handler;
        bool hasQuest;
        int storedIndex;
    };
    // One reason per case: no handler in the scene, a handler that says it has no quest, and index
    // 7 where the config has two levels.
    const Case cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedIndex);
        SetUp();
        // Without this the third round would still use the cached 0 and find a valid level instead
        // of index 7.
        config.ResetLevel();
        store->SetInt("CurrentLevel", c.storedIndex);
        Config(2);
        FakeQuestHandler* handler = nullptr;
        if (c.handler) {
            handler = &engine->CreateObject("Quests").AddComponent<FakeQuestHandler>();
            handler->hasQuest = c.hasQuest;
        }
        auto& teleport = engine->CreateObject("Return");
        teleport.AddComponent<TeleportReturn>();
        auto& o = Unbuilt("Level");
        SetField(o.AddComponent<LevelQuest>(), "_levelConfig", &config);
        Finish(o);
        engine->Frame(1.0f / 60);
        EXPECT_TRUE(teleport.ActiveSelf());
        // A reward raised now must not advance the level, because no quest was started for it.
        if (handler) handler->ClaimReward();
        EXPECT_EQ(store->GetInt("CurrentLevel", -1), c.storedIndex);
    }
}

TEST_F(LevelSceneTest, LevelProgressMirrorsTheBarWhileEnabled) {
    StoreWallet(0, 500);
    auto& controllers = Unbuilt("Controllers");
    controllers.AddComponent<WorldController>();
    auto& lc = controllers.AddComponent<LevelController>();
    // The levels have no gates and the controller has no bar of its own here, so the panel has to
    // take its values from the controller and not from another display.
    SetField(lc, "_levels", std::vector<Level>{Level(1000, {}), Level(3000, {})});
    // Finished before the panel, which reads the controller as soon as it is enabled and is
    // checked with no frame in between.
    Finish(controllers);

    auto& panel = Unbuilt("Panel");
    auto& fill = engine->CreateObject("Fill", &panel, false).AddComponent<platform::Image>();
    auto& text = engine->CreateObject("Text", &panel, false).AddComponent<platform::Text>();
    auto& level = engine->CreateObject("Level", &panel, false).AddComponent<platform::Text>();
    auto& progress = panel.AddComponent<LevelProgress>();
    SetField(progress, "_indicator", platform::ObjectRef<platform::Image>(&fill));
    SetField(progress, "_text", platform::ObjectRef<platform::Text>(&text));
    SetField(progress, "_textLevel", platform::ObjectRef<platform::Text>(&level));
    Finish(panel);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
    EXPECT_EQ(text.GetText(), "500/1.000");
    EXPECT_EQ(level.GetText(), "1");

    Earn(1000);
    // The total is 1500, so the fill is (1500 - 1000) / (3000 - 1000) = 0.25.
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    EXPECT_EQ(text.GetText(), "1.500/3.000");
    EXPECT_EQ(level.GetText(), "2");

    panel.SetActive(false);
    Earn(500);
    EXPECT_EQ(text.GetText(), "1.500/3.000"); // not following while disabled
    // The total rose to 2000 while the panel was off. Enabling must refresh it at once, since no
    // further change comes to trigger an update.
    panel.SetActive(true);
    EXPECT_EQ(text.GetText(), "2.000/3.000");
}

TEST_F(LevelSceneTest, LevelInitializationBuildsTheNextLevelsTemplateAtItsOwnPose) {
    platform::AssetDatabase database;
    const platform::Template level0("levels/l0", "content/prefabs/levels/l0.json",
                                    platform::Json::parse(R"({"name": "Level0"})"), database);
    const platform::Template level1(
        "levels/l1", "content/prefabs/levels/l1.json",
        platform::Json::parse(R"({"name": "Level1", "position": [3, 0, -4],
                                  "children": [{"name": "Crystals"}]})"),
        database);
    // The component's list takes non-const pointers. It does not own the templates, so they and
    // the database live outside the loop and serve every round.
    std::vector<platform::Template*> templates = {const_cast<platform::Template*>(&level0),
                                                  const_cast<platform::Template*>(&level1)};
    struct Case {
        int stored;
        const char* built; // null: nothing
    };
    // Index 2 lies past the two templates, so nothing is built.
    const Case cases[] = {{1, "Level1"}, {0, "Level0"}, {2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetUp();
        config.ResetLevel();
        store->SetInt("CurrentLevel", c.stored);
        auto& o = Unbuilt("Init");
        auto& init = o.AddComponent<LevelInitialization>();
        SetField(init, "_levelsPrefabs", templates);
        // This config is given no levels in this test. The index alone picks the template, and the
        // number of templates sets the limit.
        SetField(init, "_levelConfig", &config);
        Finish(o);
        if (!c.built) {
            EXPECT_EQ(init.Built(), nullptr);
            continue;
        }
        ASSERT_NE(init.Built(), nullptr);
        EXPECT_EQ(init.Built()->Name(), c.built);
        EXPECT_TRUE(init.Built()->ActiveInHierarchy());
        if (c.stored == 1) {
            // The position comes from the template's own data, and the child shows that the whole
            // tree was built, not just its root.
            EXPECT_EQ(init.Built()->GetTransform().Position(), (platform::Vec3{3, 0, -4}));
            EXPECT_NE(init.Built()->FindChild("Crystals"), nullptr);
        }
    }
}

} // namespace
