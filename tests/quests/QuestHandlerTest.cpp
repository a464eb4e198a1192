// The quest handler: activation and tracking, the first completion, the reward claim, progress
// kept across a restart and a scene change, and the level quest of the portal levels.
#include "quests/QuestFixture.h"

#include "bonuses/BonusIncome.h"
#include "economy/Currency.h"
#include "quests/QuestCrystals.h"
#include "quests/QuestTicket.h"
#include "world/LevelConfig.h"
#include "world/LevelQuest.h"
#include "world/TeleportReturn.h"
#include "world/WorldController.h"

namespace game::testing {
namespace {

// Plays short quest scenarios against a real QuestHandler and checks the quest, the analytics, the
// store and the wallet afterwards. A scenario usually builds crystal quests, puts them in a list,
// hands that list to a handler, makes one current with ActivateQuest and then breaks crystals of
// the shared kind. The handler reads the stored current quest while it is being built, so whatever
// a test wants restored has to be in the store before that. Tests that loop over cases call SetUp
// themselves, so the setup has to work more than once per test.
class QuestHandlerTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        // The 1 and 2 return as world and level in the analytics that the first completion test
        // expects.
        AddControllers(1, 2);
        kind = CrystalKind();
    }

    // The quest belongs to the fixture's `quests` vector. The vector holds pointers, so this
    // reference stays valid when more quests are added, until TearDown clears them.
    QuestCrystals& Crystals(const std::string& key, int amount, int reward = 100) {
        return MakeQuest<QuestCrystals>(key, reward,
                                        [amount](auto& q) { SetField(q, "_amount", amount); });
    }

    // Matches the whole name, so "Quest_Completed" and "Quest_Completed:World_1:Level_2:Mine2" are
    // counted apart.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : sink->events)
            n += e.name == name;
        return n;
    }

    // Points into the fixture's `kinds`, which TearDown empties; SetUp has to run again before it
    // is used after that.
    CrystalData* kind = nullptr;
};

TEST_F(QuestHandlerTest, FirstCompletionDuringPlayIsReportedOnce) {
    auto& quest = Crystals("Mine2", 2);
    QuestHandler& handler = Handler(List({&quest}));
    std::vector<std::string> completed;
    auto sub =
        handler.QuestCompleted.Subscribe([&](QuestBase& q) { completed.push_back(q.SaveKey()); });
    // The quest's own Completed is counted apart from the handler's QuestCompleted, because taking
    // a finished quest again raises the first but not the second.
    int completedEvents = 0;
    auto sub2 = quest.Completed.Subscribe([&] { ++completedEvents; });

    handler.ActivateQuest(quest);
    BreakCrystal(kind);
    EXPECT_TRUE(completed.empty());
    BreakCrystal(kind);
    // One crystal more than the target of 2, to show that the surplus brings no second report.
    BreakCrystal(kind);
    EXPECT_EQ(completed, (std::vector<std::string>{"Mine2"}));
    EXPECT_EQ(Count("Quest_Completed:World_1:Level_2:Mine2"), 1);
    // Besides the event with world, level and quest in its name, one is expected that carries them
    // as parameters. Asking for non-empty parameters skips an event of the same name without them,
    // and the ASSERT guards the dereference below.
    const auto app = std::find_if(sink->events.begin(), sink->events.end(), [](const auto& e) {
        return e.name == "Quest_Completed" && !e.parameters.empty();
    });
    ASSERT_NE(app, sink->events.end());
    EXPECT_EQ(app->parameters, (std::vector<platform::AnalyticsValue>{
                                   Str("Quest", "Mine2"), Int("World", 1), Int("Level", 2)}));

    // Taken again once complete: Completed, but no second first completion and no tracking.
    handler.ActivateQuest(quest);
    // One from the second crystal and one from the second activation.
    EXPECT_EQ(completedEvents, 2);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_FALSE(quest.Tracking());
}

TEST_F(QuestHandlerTest, ClaimPaysWithoutCountingTowardTheLevelAndEndsTheQuest) {
    struct Case {
        const char* name;
        std::function<void(QuestHandler&)> claim;
        float incomeMultiplier;
        int paid;
    };
    // With a reward of 500: 500 x 3 = 1500 for the advert, 70 replaces the reward outright, and an
    // income multiplier of 2 gives 500 x 2 = 1000.
    const std::vector<Case> cases = {
        {"plain", [](QuestHandler& h) { h.ClaimReward(); }, 1, 500},
        {"times 3", [](QuestHandler& h) { h.ClaimRewardForAd(3); }, 1, 1500},
        {"an amount", [](QuestHandler& h) { h.ClaimReward(70); }, 1, 70},
        {"during an income bonus", [](QuestHandler& h) { h.ClaimReward(); }, 2, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp, so each case first takes that engine down. The last
        // SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        auto& quest = Crystals("Q", 1, 500);
        QuestHandler& handler = Handler(List({&quest}));
        std::vector<std::string> claimed;
        auto sub =
            handler.RewardClaimed.Subscribe([&](QuestBase& q) { claimed.push_back(q.SaveKey()); });
        handler.ActivateQuest(quest);
        BreakCrystal(kind);
        Currency::SetIncomeMultiplier(c.incomeMultiplier);
        // Read after the mining, so that a difference later can come only from the claim.
        const int total = Currency::TotalValue();
        c.claim(handler);
        EXPECT_EQ(Currency::Value(), c.paid);
        EXPECT_EQ(Currency::TotalValue(), total) << "rewards do not raise the world level";
        EXPECT_EQ(store->GetInt("Q_Completed", 0), 1);
        EXPECT_FALSE(store->HasKey("CurrentQuest"));
        EXPECT_EQ(handler.CurrentQuest(), nullptr);
        EXPECT_EQ(claimed, (std::vector<std::string>{"Q"}));
        // The multiplier is set through a static call, so it is put back before the next case. The
        // checks above are EXPECTs, which let the loop get here even when one fails.
        Currency::SetIncomeMultiplier(1);
    }
}

TEST_F(QuestHandlerTest, TheFloatingTextShowsTheUnmultipliedAmount) {
    auto& tpl = Template(R"({"name": "Text", "children": [{"name": "Label",
        "components": [{"type": "Text"}]}]})");
    Ship({});
    auto& quest = Crystals("Q", 1, 500);
    // Built by hand because Handler() sets just the list and finishes the build at once, leaving
    // no moment to set the text effect.
    auto& o = engine->CreateObject("Quests", nullptr, false);
    auto& handler = o.AddComponent<QuestHandler>();
    SetField(handler, "_questList", &List({&quest}));
    SetField(handler, "_textEffect", &tpl);
    engine->FinishBuild(o);
    handler.ActivateQuest(quest);
    BreakCrystal(kind);
    Currency::SetIncomeMultiplier(2);
    handler.ClaimReward();
    // Put back before the ASSERT below, which would leave the test early on failure.
    Currency::SetIncomeMultiplier(1);
    platform::SceneObject* text = engine->FindObject("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponentInChildren<platform::Text>()->GetText(), "+500");
    engine->RunFor(5.1f);
    EXPECT_EQ(engine->FindObject("Text"), nullptr) << "removed after 5 seconds";
}

TEST_F(QuestHandlerTest, ProgressOutlivesARestartAndASceneChange) {
    auto& quest = Crystals("Mine5", 5);
    // "Other" comes first so that restoring has to find the quest by its save key; taking the head
    // of the list would fail.
    QuestList& list = List({&Crystals("Other", 1), &quest});
    Handler(list).ActivateQuest(quest);
    BreakCrystal(kind);
    BreakCrystal(kind);

    // A scene change keeps the asset: the next scene's handler restores and tracks it.
    QuestHandler& next = NextScene(list);
    ASSERT_EQ(next.CurrentQuest(), &quest);
    EXPECT_TRUE(quest.Tracking());
    BreakCrystal(kind);
    EXPECT_EQ(quest.CurrentAmount(), 3);

    // A restart brings fresh assets: only the store carries the quest over.
    engine->DestroyAllExceptKept();
    // The old asset is still alive in the fixture and shares the key "Mine5" with the fresh one,
    // so if it went on listening both would count the same crystals.
    EXPECT_FALSE(quest.Tracking()) << "a handler that is gone leaves nothing listening";
    auto& fresh = Crystals("Mine5", 5);
    QuestHandler& restarted = Handler(List({&Crystals("Other", 1), &fresh}));
    ASSERT_EQ(restarted.CurrentQuest(), &fresh);
    EXPECT_EQ(fresh.CurrentAmount(), 3);
    // Three were carried over, and these two make 3 + 2 = 5, the target.
    BreakCrystal(kind);
    BreakCrystal(kind);
    EXPECT_TRUE(fresh.IsCompleted());
}

TEST_F(QuestHandlerTest, AStoredQuestOfAnotherSceneLeavesNoQuestCurrent) {
    // Written before the handler is built, since that is when the stored key is looked up in the
    // list.
    store->SetString("CurrentQuest", "LevelGoal");
    QuestHandler& handler = Handler(List({&Crystals("Mine5", 5)}));
    EXPECT_EQ(handler.CurrentQuest(), nullptr);
}

TEST_F(QuestHandlerTest, ActivatingAnotherQuestStopsTheFirst) {
    auto& first = Crystals("A", 5);
    auto& second = Crystals("B", 5);
    QuestHandler& handler = Handler(List({&first, &second}));
    std::vector<std::pair<QuestBase*, QuestBase*>> activations;
    auto sub = handler.QuestActivated.Subscribe(
        [&](QuestBase* previous, QuestBase& quest) { activations.emplace_back(previous, &quest); });
    handler.ActivateQuest(first);
    handler.ActivateQuest(second);
    BreakCrystal(kind);
    EXPECT_EQ(first.CurrentAmount(), 0);
    EXPECT_EQ(second.CurrentAmount(), 1);
    EXPECT_EQ(store->GetString("CurrentQuest", ""), "B");
    // The first activation has no previous quest, so its subscribers get null there and must allow
    // for it.
    EXPECT_EQ(activations, (std::vector<std::pair<QuestBase*, QuestBase*>>{{nullptr, &first},
                                                                           {&first, &second}}));
}

TEST_F(QuestHandlerTest, AtTheWorldTeleportAnUnfinishedQuestIsClosedAndAFinishedOneStays) {
    struct Case {
        int mined; // of 3
        bool closed;
    };
    // The case with 0 mined shows that closing depends on the quest being unfinished, not on there
    // being progress to lose.
    for (Case c : {Case{1, true}, Case{0, true}, Case{3, false}}) {
        SCOPED_TRACE(c.mined);
        SetUp();
        // Two worlds, the player in the first.
        auto& worlds = engine->CreateObject("Worlds", nullptr, false);
        auto& world1 = engine->CreateObject("World1", &worlds, false);
        auto& world2 = engine->CreateObject("World2", &worlds, false);
        auto& controller = worlds.AddComponent<WorldController>();
        SetField(controller, "_worlds",
                 std::vector<platform::ObjectRef<platform::SceneObject>>{&world1, &world2});
        engine->FinishBuild(worlds);
        QuestCrystals& quest = Crystals("Mine", 3);
        QuestHandler& handler = Handler(List({&quest}));
        handler.ActivateQuest(quest);
        for (int i = 0; i < c.mined; ++i)
            BreakCrystal(kind);
        int closed = 0;
        auto subscription = handler.QuestClosed.Subscribe([&](QuestBase&) { ++closed; });
        const int wallet = Currency::Value();

        controller.NextWorld();
        EXPECT_EQ(closed, c.closed ? 1 : 0);
        EXPECT_EQ(handler.CurrentQuest(), c.closed ? nullptr : &quest);
        EXPECT_EQ(store->HasKey(QuestHandler::CurrentQuestKey), !c.closed);
        EXPECT_EQ(Currency::Value(), wallet) << "closing pays nothing";
        if (c.closed) {
            EXPECT_FALSE(store->HasKey(quest.CompletedKey())) << "never claimed";
            EXPECT_FALSE(store->HasKey(quest.SaveKey())) << "its progress is cleared";
            // The amount is read after the closing and compared with itself, so the test does not
            // fix what a closed quest reports, just that crystals no longer change it.
            const int amount = quest.CurrentAmount();
            BreakCrystal(kind);
            EXPECT_EQ(quest.CurrentAmount(), amount) << "no longer counting";
        }
    }
}

TEST_F(QuestHandlerTest, TicketQuestStartsTheTicketsLessonWhenInitialised) {
    int lessons = 0;
    // Bound before the handler exists, so building and activating together must start the lesson
    // exactly once.
    auto binding = QuestTicket::StartTicketsLesson.Bind([&] { ++lessons; });
    auto& quest = MakeQuest<QuestTicket>("Ticket");
    Handler(List({&quest})).ActivateQuest(quest);
    EXPECT_EQ(lessons, 1);
}

TEST_F(QuestHandlerTest, LevelQuestMakesTheFirstQuestTheGoalWithTheLevelsReward) {
    // The quest's own reward of 10 differs from both level rewards, so the 400 below can only have
    // come from the level config. The store is then filled as if the goal had been finished and
    // claimed before, which must not carry over.
    auto& goal = Crystals("LevelGoal", 3, 10);
    store->SetInt("LevelGoal", 3);
    store->SetInt("LevelGoal_Completed", 1);
    QuestHandler& handler = Handler(List({&goal}));
    LevelConfig config;
    std::vector<LevelData> levels(2);
    levels[0]._reward = 400;
    levels[1]._reward = 900;
    config.SetLevels(levels);
    auto& teleport = engine->CreateObject("Return");
    teleport.AddComponent<TeleportReturn>();
    auto& o = engine->CreateObject("Level", nullptr, false);
    SetField(o.AddComponent<LevelQuest>(), "_levelConfig", &config);
    engine->FinishBuild(o);
    // The goal, its reward and the hidden teleport are checked after one frame has run.
    engine->Frame(1.0f / 60);

    ASSERT_EQ(handler.CurrentQuest(), &goal);
    EXPECT_EQ(goal.CurrentAmount(), 0) << "the goal starts from nothing";
    EXPECT_EQ(goal.Reward(), 400);
    EXPECT_FALSE(teleport.ActiveInHierarchy());
    for (int i = 0; i < 3; ++i)
        BreakCrystal(kind);
    handler.ClaimReward();
    EXPECT_EQ(Currency::Value(), 400);
    EXPECT_TRUE(teleport.ActiveInHierarchy());
    // The claim moves the stored level on, from the first entry, whose reward was paid, to index
    // 1.
    EXPECT_EQ(config.LevelIndex(*store), 1);
}

} // namespace
} // namespace game::testing
