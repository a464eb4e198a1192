// The seven quest kinds: what each counts while it is the current quest, and how its progress
// is stored and restored.
#include "quests/QuestFixture.h"

#include "economy/Currency.h"
#include "quests/QuestAnyBonus.h"
#include "quests/QuestBonuses.h"
#include "quests/QuestCrystals.h"
#include "quests/QuestEnemies.h"
#include "quests/QuestLevel.h"
#include "quests/QuestTicket.h"
#include "quests/QuestUpgrades.h"
#include "world/Level.h"
#include "world/LevelController.h"

namespace game::testing {
namespace {

// Builds quests of different kinds, makes them current through a QuestHandler, raises game events
// and compares the amount, the target and the stored keys. Most kinds go through one table, where
// a row supplies a function that builds the quest and another that raises events. The runner
// renews the fixture for each row, then builds, activates and raises the events in that order,
// because counting starts at activation. The remaining tests cover when counting starts and stops,
// which engine's store is written, quests that follow the level controller, restored bonuses and
// the keys that Reset clears.
QuestBonusInfo Bonus(BonusType type, int amount) {
    QuestBonusInfo info;
    info._bonusType = type;
    info._amount = amount;
    return info;
}

// Keeps a pointer to the upgrade, so the upgrade must outlive the quest; the fixture's TearDown
// clears the quests before the upgrades for this reason to hold. With Add the amount is levels
// gained since the quest began, with To it is the level to reach.
QuestUpgradeInfo UpgradeInfo(Upgrade& upgrade, int amount, QuestUpgradeType type) {
    QuestUpgradeInfo info;
    info._upgrade = &upgrade;
    info._amount = amount;
    info._type = type;
    return info;
}

class QuestKinds : public QuestTest {
protected:
    // The area is made here and not in the tests, so the table's runner gets a new one each time
    // it calls SetUp.
    void SetUp() override {
        QuestTest::SetUp();
        OneArea();
    }
};

// One row of the table. `make` runs before the handler exists and `events` after activation, so
// anything that must be there at activation, such as ships already in the scene, belongs in
// `make`.
struct KindCase {
    const char* name;
    /// Builds the quest (and what it needs) in the fixture.
    std::function<QuestBase&(QuestKinds&)> make;
    /// Raises the events the quest should count (or not).
    std::function<void(QuestKinds&)> events;
    // Expected after the events. It may pass the target, as in the rows with 4 of 2 and 5 of 3;
    // completion is derived from the two numbers instead of being listed.
    int current;
    int target;
};

// The upgrades from FreeUpgrade cost 0, so no currency has to be set up first. They have 12 levels
// by default, which leaves room for the 4 bought from level 5.
void Buy(Upgrade& u, int times) {
    for (int i = 0; i < times; ++i)
        u.Buy(true);
}

TEST_F(QuestKinds, EachKindCountsItsEventsWhileCurrent) {
    // Shared by the two functions of a row: `make` fills them and `events` reads them, hence the
    // capture by reference. They are filled anew in each row that uses them, because TearDown
    // destroys what they pointed to.
    CrystalData* amber = nullptr;
    CrystalData* violet = nullptr;
    Upgrade* engine5 = nullptr;
    const std::vector<KindCase> cases = {
        {"any bonus counts every kind",
         [](QuestKinds& t) -> QuestBase& {
             return t.MakeQuest<QuestAnyBonus>("AnyBonus", 10,
                                               [](auto& q) { SetField(q, "_amount", 3); });
         },
         [](QuestKinds& t) {
             t.UseBonus(BonusType::Speed);
             t.UseBonus(BonusType::Income);
         },
         2, 3},
        {"bonuses counted separately: a third speed does not stand in for the income",
         [](QuestKinds& t) -> QuestBase& {
             // The target is the sum over the infos, 2 + 1 = 3. Each bonus type counts up to its
             // own amount, so three speeds give 2 and the missing income adds 0.
             return t.MakeQuest<QuestBonuses>("Bonuses", 10, [](auto& q) {
                 SetField(q, "_bonusInfos",
                          std::vector<QuestBonusInfo>{Bonus(BonusType::Speed, 2),
                                                      Bonus(BonusType::Income, 1)});
             });
         },
         [](QuestKinds& t) {
             for (int i = 0; i < 3; ++i)
                 t.UseBonus(BonusType::Speed);
         },
         2, 3},
        {"bonuses counted separately: the income then completes it",
         [](QuestKinds& t) -> QuestBase& {
             return t.MakeQuest<QuestBonuses>("Bonuses2", 10, [](auto& q) {
                 SetField(q, "_bonusInfos",
                          std::vector<QuestBonusInfo>{Bonus(BonusType::Speed, 2),
                                                      Bonus(BonusType::Income, 1)});
             });
         },
         [](QuestKinds& t) {
             // The speeds stop at 2 and the income adds 1, which makes 3 of 3.
             for (int i = 0; i < 3; ++i)
                 t.UseBonus(BonusType::Speed);
             t.UseBonus(BonusType::Income);
         },
         3, 3},
        {"bonuses counted together: three speeds fill it",
         [](QuestKinds& t) -> QuestBase& {
             return t.MakeQuest<QuestBonuses>("Bonuses3", 10, [](auto& q) {
                 SetField(q, "_bonusInfos",
                          std::vector<QuestBonusInfo>{Bonus(BonusType::Speed, 2),
                                                      Bonus(BonusType::Income, 1)});
                 // Without separate counting the amounts are simply added up, so the third speed
                 // fills the place of the income: 3 + 0 = 3.
                 SetField(q, "_countSeparately", false);
             });
         },
         [](QuestKinds& t) {
             for (int i = 0; i < 3; ++i)
                 t.UseBonus(BonusType::Speed);
         },
         3, 3},
        {"crystals of any kind",
         [&](QuestKinds& t) -> QuestBase& {
             amber = t.CrystalKind();
             violet = t.CrystalKind();
             return t.MakeQuest<QuestCrystals>("Crystals", 10,
                                               [](auto& q) { SetField(q, "_amount", 5); });
         },
         [&](QuestKinds& t) {
             t.BreakCrystal(amber);
             t.BreakCrystal(violet);
         },
         2, 5},
        {"crystals of the listed kinds only",
         [&](QuestKinds& t) -> QuestBase& {
             amber = t.CrystalKind();
             violet = t.CrystalKind();
             return t.MakeQuest<QuestCrystals>("Amber", 10, [&](auto& q) {
                 SetField(q, "_amount", 5);
                 // The list matters once `_any` is off; the previous row leaves it at its default
                 // and counts both kinds. Here amber, violet, amber gives 2.
                 SetField(q, "_any", false);
                 SetField(q, "_crytalls", std::vector<CrystalData*>{amber});
             });
         },
         [&](QuestKinds& t) {
             t.BreakCrystal(amber);
             t.BreakCrystal(violet);
             t.BreakCrystal(amber);
         },
         2, 5},
        {"enemies of any type",
         [](QuestKinds& t) -> QuestBase& {
             return t.MakeQuest<QuestEnemies>("Enemies", 10,
                                              [](auto& q) { SetField(q, "_amountToDestroy", 4); });
         },
         [](QuestKinds& t) {
             t.KillEnemy(EnemyType::Enemy_1);
             t.KillEnemy(EnemyType::Enemy_3);
         },
         2, 4},
        {"enemies of the listed types only",
         [](QuestKinds& t) -> QuestBase& {
             return t.MakeQuest<QuestEnemies>("Raiders", 10, [](auto& q) {
                 SetField(q, "_amountToDestroy", 2);
                 SetField(q, "_any", false);
                 SetField(q, "_enemyTypes", std::vector<EnemyType>{EnemyType::Enemy_2});
             });
         },
         [](QuestKinds& t) {
             // Four ships are destroyed but just the two of type Enemy_2 count, which is exactly
             // the target.
             t.KillEnemy(EnemyType::Enemy_1);
             t.KillEnemy(EnemyType::Enemy_2);
             t.KillEnemy(EnemyType::Enemy_3);
             t.KillEnemy(EnemyType::Enemy_2);
         },
         2, 2},
        {"all enemies: the target is the ships present at activation",
         [](QuestKinds& t) -> QuestBase& {
             // These three ships must exist before activation, as that is when the target is taken
             // from the scene. The ship destroyed afterwards is a fourth, of another type: it
             // counts as 1, and the target stays 3.
             t.Foe(EnemyType::Enemy_1);
             t.Foe(EnemyType::Enemy_1);
             t.Foe(EnemyType::Enemy_4);
             return t.MakeQuest<QuestEnemies>("Everyone", 10,
                                              [](auto& q) { SetField(q, "_all", true); });
         },
         [](QuestKinds& t) { t.KillEnemy(EnemyType::Enemy_2); }, 1, 3},
        {"a ticket counts when spent, never when received",
         [](QuestKinds& t) -> QuestBase& {
             // The tickets go 1, 2, 3 and back to 2. The quest counts 1 although the player ends
             // with more than at the start, so it is the drop that counts and not the net change.
             Tickets::SetValue(1);
             return t.MakeQuest<QuestTicket>("Ticket");
         },
         [](QuestKinds& t) {
             t.GainTicket();
             t.GainTicket();
             t.SpendTicket();
         },
         1, 1},
        {"received tickets alone never count",
         [](QuestKinds& t) -> QuestBase& { return t.MakeQuest<QuestTicket>("Ticket2"); },
         [](QuestKinds& t) {
             t.GainTicket();
             t.GainTicket();
         },
         0, 1},
        {"add 2 levels from level 5: one bought",
         [&](QuestKinds& t) -> QuestBase& {
             // Bought once, the upgrade goes from 5 to 6, so 6 - 5 = 1 of 2.
             engine5 = &t.FreeUpgrade("Engine", 5);
             return t.MakeQuest<QuestUpgrades>("Engine", 10, [&](auto& q) {
                 SetField(q, "_upgradeInfos",
                          std::vector<QuestUpgradeInfo>{
                              UpgradeInfo(*engine5, 2, QuestUpgradeType::Add)});
             });
         },
         [&](QuestKinds&) { Buy(*engine5, 1); }, 1, 2},
        {"add 2 levels from level 5: level 9 counts 2 when counted separately",
         [&](QuestKinds& t) -> QuestBase& {
             // Level 9 is 9 - 5 = 4 levels gained, but counted separately an upgrade gives no more
             // than its own amount, 2.
             engine5 = &t.FreeUpgrade("Engine", 5);
             return t.MakeQuest<QuestUpgrades>("Engine2", 10, [&](auto& q) {
                 SetField(q, "_upgradeInfos",
                          std::vector<QuestUpgradeInfo>{
                              UpgradeInfo(*engine5, 2, QuestUpgradeType::Add)});
             });
         },
         [&](QuestKinds&) { Buy(*engine5, 4); }, 2, 2},
        {"add 2 levels from level 5: level 9 counts 4 when counted together",
         [&](QuestKinds& t) -> QuestBase& {
             engine5 = &t.FreeUpgrade("Engine", 5);
             return t.MakeQuest<QuestUpgrades>("Engine3", 10, [&](auto& q) {
                 SetField(q, "_upgradeInfos",
                          std::vector<QuestUpgradeInfo>{
                              UpgradeInfo(*engine5, 2, QuestUpgradeType::Add)});
                 // The same four purchases without that limit: 9 - 5 = 4, beyond the target of 2.
                 // The amount still shows the later levels although the second purchase already
                 // reached the target.
                 SetField(q, "_countSeparately", false);
             });
         },
         [&](QuestKinds&) { Buy(*engine5, 4); }, 4, 2},
        {"to level 3 counts the level itself",
         [&](QuestKinds& t) -> QuestBase& {
             // The level already held counts, so the quest is complete at activation without any
             // event. The amount is the full level, 5, and is not cut down to the target of 3.
             engine5 = &t.FreeUpgrade("Engine", 5);
             return t.MakeQuest<QuestUpgrades>("Engine4", 10, [&](auto& q) {
                 SetField(
                     q, "_upgradeInfos",
                     std::vector<QuestUpgradeInfo>{UpgradeInfo(*engine5, 3, QuestUpgradeType::To)});
             });
         },
         [](QuestKinds&) {}, 5, 3},
    };

    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row built, quests and upgrades included, before a new engine is
        // made. The first row does the same to the fixture that the framework set up.
        TearDown();
        SetUp();
        QuestBase& quest = c.make(*this);
        QuestHandler& handler = Handler(List({&quest}));
        handler.ActivateQuest(quest);
        c.events(*this);
        EXPECT_EQ(quest.CurrentAmount(), c.current);
        EXPECT_EQ(quest.TargetAmount(), c.target);
        EXPECT_EQ(quest.IsCompleted(), c.current >= c.target);
    }
}

TEST_F(QuestKinds, NothingCountsBeforeTheQuestIsCurrentOrAfterItIsComplete) {
    CrystalData* kind = CrystalKind();
    auto& quest =
        MakeQuest<QuestCrystals>("Crystals", 10, [](auto& q) { SetField(q, "_amount", 2); });
    QuestHandler& handler = Handler(List({&quest}));
    // Broken while the quest is in the handler's list but not yet current, so it must not show in
    // the amount after activation.
    BreakCrystal(kind);
    handler.ActivateQuest(quest);
    EXPECT_EQ(quest.CurrentAmount(), 0);
    BreakCrystal(kind);
    BreakCrystal(kind);
    BreakCrystal(kind);
    EXPECT_EQ(quest.CurrentAmount(), 2) << "tracking ends at the target";
    EXPECT_FALSE(quest.Tracking());
    EXPECT_EQ(store->GetInt("Crystals", -1), 2);
}

TEST_F(QuestKinds, ProgressIsStoredInTheHandlersEngineWhicheverEngineCameLater) {
    CrystalData* kind = CrystalKind();
    auto& quest =
        MakeQuest<QuestCrystals>("Crystals", 10, [](auto& q) { SetField(q, "_amount", 3); });
    Handler(List({&quest})).ActivateQuest(quest);
    // Created after the quest became current. A quest that wrote to the most recently made engine
    // would put its progress in this one's store.
    platform::Engine later;
    platform::KeyValueStore& laterStore =
        later.AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>()).Store();
    BreakCrystal(kind);
    EXPECT_EQ(store->GetInt("Crystals", -1), 1);
    EXPECT_FALSE(laterStore.HasKey("Crystals"));
}

TEST_F(QuestKinds, LevelQuestFollowsTheLevelController) {
    auto& o = engine->CreateObject("Levels", nullptr, false);
    auto& levels = o.AddComponent<LevelController>();
    // The first numbers act as values to reach, not as steps to add up: 150 is past 100 and gives
    // level 2, 220 is past 200 and gives level 3.
    SetField(levels, "_levels", std::vector<Level>{Level(100, {}), Level(200, {}), Level(300, {})});
    engine->FinishBuild(o);
    auto& quest = MakeQuest<QuestLevel>("Level3", 10, [](auto& q) { SetField(q, "_level", 3); });
    QuestHandler& handler = Handler(List({&quest}));
    int progressEvents = 0;
    auto counting = quest.ProgressChanged.Subscribe([&] { ++progressEvents; });
    handler.ActivateQuest(quest);
    EXPECT_EQ(quest.CurrentAmount(), 1);
    Currency::SetValue(150);
    EXPECT_EQ(quest.CurrentAmount(), 2);
    EXPECT_FALSE(quest.IsCompleted());
    Currency::SetValue(220);
    EXPECT_TRUE(quest.IsCompleted());
    // One for each level gained. The subscription was made before activation, so this also shows
    // that activating at level 1 raised no progress event.
    EXPECT_EQ(progressEvents, 2);
    EXPECT_FALSE(quest.Tracking());
}

TEST_F(QuestKinds, ABonusRestoredAtAStartIsNoUseForBonusQuests) {
    // Both quests need 2, so they are still tracking after the first bonus and a restored one
    // counted by mistake would show.
    auto& any = MakeQuest<QuestAnyBonus>("Any", 10, [](auto& q) { SetField(q, "_amount", 2); });
    auto& speed = MakeQuest<QuestBonuses>("Speed", 10, [](auto& q) {
        SetField(q, "_bonusInfos", std::vector<QuestBonusInfo>{Bonus(BonusType::Speed, 2)});
    });
    for (QuestBase* quest : std::vector<QuestBase*>{&any, &speed}) {
        SCOPED_TRACE(quest->SaveKey());
        QuestHandler& handler = Handler(List({quest}));
        handler.ActivateQuest(*quest);
        UseBonus(BonusType::Speed);
        const int used = quest->CurrentAmount();
        ASSERT_EQ(used, 1);
        // A restart with the speed bonus still running: the widget resumes the stored run.
        store->SetFloat(BonusTypeName(BonusType::Speed), 20);
        // The stored 20 was written before this bonus is built, and Activate is not called on it,
        // unlike in UseBonus; the run has to come from the store.
        auto& o = engine->CreateObject("RestoredBonus", nullptr, false);
        auto& bonus = o.AddComponent<BonusSpeed>();
        SetField(bonus, "_duration", 30.0f);
        engine->FinishBuild(o);
        engine->Frame(1.0f / 60.0f);
        // Without this check the unchanged amount would prove nothing, as a bonus that never
        // resumed would not be counted either.
        ASSERT_TRUE(bonus.Active()) << "the run was restored";
        EXPECT_EQ(quest->CurrentAmount(), used);
        // The fixture is not renewed between the two quests, so the running bonus and the handler
        // are removed by hand before the next quest gets its own.
        engine->DestroyImmediate(o);
        engine->DestroyImmediate(handler.Object());
    }
}

TEST_F(QuestKinds, ProgressIsStoredUnderTheKindsKeys) {
    Upgrade& hold = FreeUpgrade("Hold", 2);
    auto& bonuses = MakeQuest<QuestBonuses>("B", 10, [](auto& q) {
        SetField(q, "_bonusInfos", std::vector<QuestBonusInfo>{Bonus(BonusType::Speed, 2)});
    });
    auto& upgrade = MakeQuest<QuestUpgrades>("U", 10, [&](auto& q) {
        SetField(q, "_upgradeInfos",
                 std::vector<QuestUpgradeInfo>{UpgradeInfo(hold, 2, QuestUpgradeType::Add)});
    });
    QuestHandler& handler = Handler(List({&bonuses, &upgrade}));
    handler.ActivateQuest(bonuses);
    UseBonus(BonusType::Speed);
    // The key is made of the quest's save key, the bonus type's name and a suffix, so each type in
    // a quest has its own count.
    EXPECT_EQ(store->GetInt("B_Speed_Current", -1), 1);
    handler.ActivateQuest(upgrade);
    EXPECT_EQ(store->GetInt("U_Hold_Initial", -1), 2);
    hold.Buy(true);
    hold.Buy(true);
    // Taking the quest again must not store the initial level anew. The upgrade went from 2 to 4,
    // so the amount is 4 - 2 = 2; with the initial level overwritten by 4 it would fall to 0.
    handler.ActivateQuest(upgrade);
    EXPECT_EQ(upgrade.CurrentAmount(), 2) << "the initial level stays the first one stored";

    // Reset has to remove these extra keys as well, or a quest taken again later would start from
    // the old count or the old initial level.
    bonuses.Reset(*store);
    upgrade.Reset(*store);
    EXPECT_FALSE(store->HasKey("B_Speed_Current"));
    EXPECT_FALSE(store->HasKey("U_Hold_Initial"));
}

} // namespace
} // namespace game::testing
