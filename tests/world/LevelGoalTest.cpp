// The goal of a portal level: crystals to break and, when set, an object that must be switched
// on (the vault a purchase area opens); the claim button shows once both hold; claiming pays the
// reward into the wallet without counting it toward the world level, once, and tells the level
// quest, which reveals the return teleport.
#include "world/LevelGoal.h"
#include "economy/CrystalData.h"
#include "mining/Crystal.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentJson.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "world/LevelConfig.h"
#include "world/LevelQuest.h"
#include "world/TeleportReturn.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Builds a goal with its claim button, text and vault, and breaks crystals on request. A test
// starts the goal, breaks crystals, then runs a frame before it looks at the button or the text.
class LevelGoalTest : public WorldTest {
protected:
    LevelGoal& Goal(int crystals, bool withObject) {
        auto& o = Unbuilt("Goal");
        claim = &engine->CreateObject("Claim", &o);
        claim->AddComponent<platform::Button>();
        text = &engine->CreateObject("Text", &o).AddComponent<platform::Text>();
        vault = &engine->CreateObject("Vault");
        // Starts switched off, so a goal that requires it is open until a test switches it on.
        vault->SetActive(false);
        auto& g = o.AddComponent<LevelGoal>();
        SetField(g, "_crystals", crystals);
        SetField(g, "_claimButton", platform::ObjectRef<platform::SceneObject>(claim));
        SetField(g, "_text", platform::ObjectRef<platform::Text>(text));
        // Without this the goal has no object part and the crystals alone decide, although the
        // vault still exists in the scene.
        if (withObject)
            SetField(g, "_completeObject", platform::ObjectRef<platform::SceneObject>(vault));
        Finish(o);
        return g;
    }

    /// Breaks `n` fresh crystals.
    void Break(int n) {
        if (!kind) {
            kind = std::make_unique<CrystalData>();
            kind->SetParameters(1, 1, 5, 5);
        }
        for (int i = 0; i < n; ++i) {
            auto& o = Unbuilt("Crystal");
            auto& c = o.AddComponent<Crystal>();
            SetField(c, "_data", kind.get());
            SetField(c, "_useRespawn", false);
            Finish(o);
            c.ChangeDurability(-1000);
        }
    }

    // The crystals keep a plain pointer to this, so the fixture owns it. It is made once and
    // reused when a test calls SetUp again.
    std::unique_ptr<CrystalData> kind;

    platform::SceneObject *claim = nullptr, *vault = nullptr;
    platform::Text* text = nullptr;
};

TEST_F(LevelGoalTest, ClaimOpensOnlyWhenEveryPartOfTheGoalHolds) {
    struct Case {
        int broken;
        bool withObject;
        bool vaultOpen;
        bool claimable;
    };
    // The goal needs 3 crystals. More than that still completes it, and neither part can stand in
    // for the other: 3 with the vault shut fails, and so does 2 with it open.
    const Case cases[] = {
        {2, false, false, false}, {3, false, false, true}, {5, false, false, true},
        {3, true, false, false},  {3, true, true, true},   {2, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.broken << " " << c.withObject << c.vaultOpen);
        SetUp();
        LevelGoal& g = Goal(3, c.withObject);
        EXPECT_TRUE(g.StartLevelQuest(100));
        Break(c.broken);
        if (c.vaultOpen) vault->SetActive(true);
        // Lets the goal take in the crystals and the vault before the button is read.
        engine->Frame(1.0f / 60);
        EXPECT_EQ(g.Completed(), c.claimable);
        EXPECT_EQ(claim->ActiveSelf(), c.claimable);
        // Claim reports whether it paid, so it must refuse while the goal is incomplete.
        EXPECT_EQ(g.Claim(), c.claimable);
    }
}

TEST_F(LevelGoalTest, RewardIsPaidOnceOutsideTheLifetimeTotal) {
    StoreWallet(40, 1000);
    LevelGoal& g = Goal(1, false);
    g.StartLevelQuest(250);
    int claimed = 0;
    auto sub = g.SubscribeRewardClaimed([&] { ++claimed; });
    Break(1);
    engine->Frame(1.0f / 60);
    claim->GetComponent<platform::Button>()->Press();
    // 40 + 250 = 290. The lifetime total stays at 1000, so the reward cannot push the world level
    // up.
    EXPECT_EQ(Currency::Value(), 290);
    EXPECT_EQ(Currency::TotalValue(), 1000);
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(claim->ActiveSelf());
    // The first claim came through the button and this one is direct, so the once-only rule has to
    // sit in Claim and not just in hiding the button.
    EXPECT_FALSE(g.Claim());
    EXPECT_EQ(Currency::Value(), 290);
    EXPECT_EQ(claimed, 1);
}

TEST_F(LevelGoalTest, CrystalsBrokenBeforeTheStartDoNotCount) {
    LevelGoal& g = Goal(2, false);
    Break(5);
    // Counting begins here. The five crystals broken earlier would have met the goal of 2, but
    // after one more the count is 1.
    g.StartLevelQuest(10);
    Break(1);
    EXPECT_EQ(g.CrystalsBroken(), 1);
    EXPECT_FALSE(g.Completed());
    engine->Frame(1.0f / 60);
    EXPECT_EQ(text->GetText(), "Mine 1/2 crystals");
}

TEST_F(LevelGoalTest, LevelQuestRevealsTheReturnTeleportWhenTheGoalIsClaimed) {
    LevelConfig config;
    std::vector<LevelData> levels(2);
    levels[0]._reward = 300;
    config.SetLevels(levels);
    LevelGoal& g = Goal(1, false);
    auto& back = engine->CreateObject("Return");
    back.AddComponent<TeleportReturn>();
    auto& o = Unbuilt("Level");
    // The quest is handed nothing but the config; the goal and the return teleport are not wired
    // to it.
    SetField(o.AddComponent<LevelQuest>(), "_levelConfig", &config);
    Finish(o);
    engine->Frame(1.0f / 60);
    EXPECT_FALSE(back.ActiveSelf());
    // The stored index is missing, so level 0 applies and its reward of 300 reached the goal
    // through the quest.
    EXPECT_EQ(g.Reward(), 300);
    Break(1);
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(g.Claim());
    EXPECT_TRUE(back.ActiveSelf());
    // The claim also advances the level, from 0 to 1, and writes it to the store.
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 1);
}

} // namespace

namespace {

TEST(LevelGoalText, PlaceholdersThatDoNotFitAreRefusedWhenTheContentIsRead) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The text is formatted with two integers, the count and the target. Leaving one out is fine
    // and doubled braces are literal, but {2} and a third {} ask for an argument that is not
    // there, {0 is never closed, and :s is not a format for an integer.
    const Case cases[] = {
        {"Mine {0}/{1} crystals", true}, {"Mine {1} crystals", true},
        {"Mine crystals", true},         {"Mine {{0}} crystals", true},
        {"Mine {2} crystals", false},    {"Mine {0 crystals", false},
        {"Mine {0:s} crystals", false},  {"{}{}{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The reader fills the fields of a bare goal, so no engine or scene is needed.
        LevelGoal goal;
        platform::FieldReadContext ctx;
        ctx.file = "content/scenes/level_1.json";
        platform::Json fields = {{"_description", c.text}};
        try {
            platform::FieldReader::ReadFields(fields, platform::FieldsOf<LevelGoal>(), &goal, ctx,
                                              "Goal#LevelGoal", "");
            EXPECT_TRUE(c.ok) << "accepted";
        } catch (const platform::detail::ContentFailure& f) {
            EXPECT_FALSE(c.ok) << f.what();
            EXPECT_EQ(f.Error().File(), "content/scenes/level_1.json");
            EXPECT_EQ(f.Error().Path(), "Goal#LevelGoal._description");
            // The message quotes the offending text, so the author of the content can find it.
            EXPECT_NE(f.Error().Problem().find(c.text), std::string::npos) << f.what();
        }
    }
}

TEST_F(LevelGoalTest, TextThatEscapedTheCheckIsShownAsWrittenInsteadOfEndingTheGame) {
    LevelGoal& goal = Goal(3, false);
    // Sets the field directly and so bypasses the check made on reading. The bad {2} then reaches
    // the formatting, which must fall back to the raw text.
    SetField(goal, "_description", std::string("Mine {2} crystals"));
    EXPECT_TRUE(goal.StartLevelQuest(100));
    Break(1);
    engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(text->GetText(), "Mine {2} crystals");
}

} // namespace
