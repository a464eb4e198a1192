// Play-time analytics: time booked per place in half-second quanta and reported at pause and
// quit exactly once, the level-up report, the lengths of the three quest phases, and the
// development aids that mirror them (the overlay, the area timer, the events asset).
#include "quests/QuestFixture.h"

#include "economy/Currency.h"
#include "quests/AnalyticsDebug.h"
#include "quests/AnalyticsEventsTest.h"
#include "quests/AnalyticsTimeArea.h"
#include "quests/AnalyticsTimeLevel.h"
#include "quests/AnalyticsTimeLevelArea.h"
#include "quests/AnalyticsTimeQuest.h"
#include "quests/QuestCrystals.h"
#include "services/AnalyticsContext.h"
#include "world/Level.h"
#include "world/LevelController.h"

namespace game::testing {
namespace {

// Runs the time-keeping components in world 1, level 2, with the battle area chosen by the test.
// Time passes only through the frames a test plays, so the expected seconds are frame count times
// frame length.
class AnalyticsTimeTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        AddControllers(1, 2);
        // The hook reads `area` at each call, so assigning the member is all a test does to move
        // the player. The binding is held in `_area`, as long as the fixture whose `this` it
        // captures.
        _area = AnalyticsContext::BattleAreaNumber.Bind([this] { return area; });
    }

    // Puts the component on an object of its own, so a test can destroy one component's object and
    // leave the others running.
    template <class T> T& Component() {
        auto& o = engine->CreateObject(typeid(T).name());
        return o.AddComponent<T>();
    }

    /// `frames` frames of `dt` seconds each.
    void Play(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            engine->Frame(dt);
    }

    // Matches at the start of the name only, in the order the events were sent.
    // "Quest_RewardClaimed" thus leaves out "Time:Quest_RewardClaimed:Q", while "Level_Up" also
    // finds "Level_Up_2".
    std::vector<platform::AnalyticsEvent> Named(const std::string& prefix) const {
        std::vector<platform::AnalyticsEvent> out;
        for (const auto& e : sink->events)
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    // Reads the table of time not yet reported, which is static and so belongs to no single
    // component. A place without an entry gives 0.
    float Booked(int world, int level, int a) const {
        for (const auto& [key, seconds] : AnalyticsTimeLevelArea::Events())
            if (key == TimeEventKey{world, level, a}) return seconds;
        return 0;
    }

    // Battle area the player is in; 0 is used as a place of its own too.
    int area = 1;

private:
    platform::Hook<int()>::Binding _area;
};

TEST_F(AnalyticsTimeTest, PlayTimeIsBookedInHalfSecondQuanta) {
    Component<AnalyticsTimeLevelArea>();
    engine->Frame(0); // the first run reads the area
    // 1.3 s hold two whole quanta, so 1.0 is booked and 0.3 waits. The 0.2 s played next complete
    // the third quantum.
    Play(13, 0.1f);
    EXPECT_FLOAT_EQ(Booked(1, 2, 1), 1.0f);
    Play(2, 0.1f);
    EXPECT_FLOAT_EQ(Booked(1, 2, 1), 1.5f) << "the 0.3 s carried over fills the next quantum";
}

TEST_F(AnalyticsTimeTest, AnAreaChangeIsNoticedWithinASecond) {
    Component<AnalyticsTimeLevelArea>();
    engine->Frame(0);
    // A frame of 0.25 s is exact in binary, so two frames fill a quantum without rounding error.
    Play(6, 0.25f); // 1.5 s in area 1
    area = 2;
    Play(4, 0.25f); // one second more
    EXPECT_GE(Booked(1, 2, 1), 1.5f) << "the quanta before the move stay with area 1";
    EXPECT_GE(Booked(1, 2, 2), 0.5f) << "the move is noticed within a second";
    // The split between the areas depends on when the area is read again, so each share has only a
    // lower bound. The sum is exact: 10 frames × 0.25 s, nothing lost or booked twice.
    EXPECT_FLOAT_EQ(Booked(1, 2, 1) + Booked(1, 2, 2), 2.5f);
}

TEST_F(AnalyticsTimeTest, PauseAndQuitReportEachPlaceOnce) {
    Component<AnalyticsTimeLevelArea>();
    engine->Frame(0);
    Play(4, 0.25f);
    area = 0;
    Play(8, 0.25f);
    engine->RaisePause(true);
    // The first pause empties the table, so a repeated pause finds nothing to send.
    engine->RaisePause(true);
    const auto design = Named("Time:World_");
    ASSERT_EQ(design.size(), 2u) << "one event per place, and nothing at the second pause";
    // Area 1 comes before area 0: the events follow the order of the visits, not the area numbers.
    EXPECT_EQ(design[0].name, "Time:World_1:Level_2:Area_1");
    EXPECT_EQ(design[1].name, "Time:World_1:Level_2:Area_0");
    EXPECT_DOUBLE_EQ(design[0].value.value_or(0) + design[1].value.value_or(0), 3.0);
    const auto app = Named("GameTime");
    ASSERT_EQ(app.size(), 2u);
    // Each place is sent twice, as a design event with the place in its name and as a "GameTime"
    // event with the place in its parameters. The fallback of -1 keeps a missing value from
    // passing as a real time.
    EXPECT_EQ(app[0].parameters,
              (std::vector<platform::AnalyticsValue>{{"Time", design[0].value.value_or(-1)},
                                                     Int("World", 1),
                                                     Int("Level", 2),
                                                     Int("Area", 1)}));

    // Half a second fills one quantum, so quitting adds exactly one event to the two already sent.
    Play(2, 0.25f);
    engine->RaiseQuit();
    EXPECT_EQ(Named("Time:World_").size(), 3u);
    EXPECT_TRUE(AnalyticsTimeLevelArea::Events().empty());
}

TEST_F(AnalyticsTimeTest, TheDebugOverlayMirrorsEachReportedPlacePerLevel) {
    // Had these 5 s been kept, level 2 would show 8.0 below instead of 3.0.
    AnalyticsDebug::AddTime(2, 5); // no overlay yet: nothing is kept
    auto& overlay = Component<AnalyticsDebug>();
    Component<AnalyticsTimeLevelArea>();
    engine->Frame(0);
    Play(4, 0.25f); // 1 s in area 1
    area = 2;
    Play(8, 0.25f); // 2 s more, the move noticed within the first second
    engine->RaisePause(true);
    EXPECT_EQ(overlay.Times(), (std::map<int, float>{{2, 3.0f}})) << "both places are level 2";
    EXPECT_EQ(overlay.Lines(), (std::vector<std::string>{"Analytics Debug", "Time: 3.0",
                                                         "Time events: 3.0", "", "Level 2: 3.0"}));
}

TEST_F(AnalyticsTimeTest, TheAreaTimerStartsOverAtAnAreaChangeAndAtAPause) {
    auto& timer = Component<AnalyticsTimeArea>();
    engine->Frame(0);
    Play(10, 0.25f);
    EXPECT_FLOAT_EQ(timer.Timer(), 2.5f);
    EXPECT_EQ(timer.CurrentArea(), 1);
    area = 2;
    Play(4, 0.25f); // the second's read sees the new area and starts the timer over
    EXPECT_EQ(timer.CurrentArea(), 2);
    // The area is read at some point within this second, so only an upper bound is certain.
    // Without the restart the timer would stand at 3.5.
    EXPECT_LT(timer.Timer(), 1.0f);
    engine->RaisePause(true);
    EXPECT_FLOAT_EQ(timer.Timer(), 0);
    EXPECT_TRUE(Named("Time:").empty()) << "it reports nothing";
}

// AnalyticsEventsTest is the class under test here, not a fixture, and it needs no engine. An
// entry's stored name carries its count in front, as in "(3) Level_Up", while EventName() gives
// the bare name.
TEST(AnalyticsEventsTest, AddEventCountsValuesUnderTheNameAndKeepsTheListSorted) {
    AnalyticsEventsTest events;
    auto names = [](const std::vector<EventTest>& list) {
        std::vector<std::string> out;
        for (const EventTest& e : list)
            out.push_back(e._eventName);
        return out;
    };
    events.AddEvent("Level_Up", 1);
    events.AddEvent("Buy", 3);
    events.AddEvent("Level_Up", 2);
    events.AddEvent("Level_Up", 3);
    EXPECT_EQ(names(events.Events()), (std::vector<std::string>{"(1) Buy", "(3) Level_Up"}));
    EXPECT_EQ(events.Events()[1].EventName(), "Level_Up");
    EXPECT_EQ(events.Events()[1].EventValues(), (std::vector<float>{1, 2, 3}));

    // Count puts the largest number first. In the name orders the count prefix plays no part: "(2)
    // Area" comes before "(1) Buy".
    const struct {
        AnalyticsEventsTest::SortType sort;
        std::vector<std::string> order;
    } cases[] = {
        {AnalyticsEventsTest::SortType::NameReverse, {"(3) Level_Up", "(1) Buy", "(2) Area"}},
        {AnalyticsEventsTest::SortType::Count, {"(3) Level_Up", "(2) Area", "(1) Buy"}},
        {AnalyticsEventsTest::SortType::Name, {"(2) Area", "(1) Buy", "(3) Level_Up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sort));
        AnalyticsEventsTest sorted;
        sorted.SetSortType(c.sort);
        // The three counts differ, so sorting by count has only one possible result.
        for (const auto& [name, n] : {std::pair{"Level_Up", 3}, {"Buy", 1}, {"Area", 2}})
            for (int i = 0; i < n; ++i)
                sorted.AddEvent(name, 0);
        EXPECT_EQ(names(sorted.Events()), c.order);
        sorted.Reset(); // the list moves to the previous one
        EXPECT_TRUE(sorted.Events().empty());
        EXPECT_EQ(names(sorted.PreviousEvents()), c.order);
    }
    events.AddEvent("", 1); // logged, and kept like any other name
    EXPECT_EQ(events.Events().front().EventName(), "");
}

TEST_F(AnalyticsTimeTest, ALevelUpIsReported) {
    auto& o = engine->CreateObject("Levels", nullptr, false);
    auto& levels = o.AddComponent<LevelController>();
    // A currency value of 120 passes the first threshold of 100 but not the second of 200, which
    // makes the new level 2.
    SetField(levels, "_levels", std::vector<Level>{Level(100, {}), Level(200, {})});
    engine->FinishBuild(o);
    auto& timer = Component<AnalyticsTimeLevel>();
    Play(60, 0.05f);
    EXPECT_NEAR(timer.Timer(), 3, 1e-3);
    Currency::SetValue(120);
    // No frame runs after SetValue, so the level-up is handled inside that call, the timer restart
    // included.
    EXPECT_EQ(timer.Timer(), 0);
    // One level-up sends two events: one with the level in its name and one with the level as a
    // parameter.
    ASSERT_EQ(Named("Level_Up").size(), 2u);
    EXPECT_EQ(Named("Level_Up")[0].name, "Level_Up_2");
    EXPECT_EQ(Named("Level_Up")[1].parameters,
              (std::vector<platform::AnalyticsValue>{Int("Level", 2)}));
}

TEST_F(AnalyticsTimeTest, EachQuestPhaseIsReportedWithItsLength) {
    CrystalData* kind = CrystalKind();
    // An amount of 1 lets a single broken crystal complete the quest.
    auto& quest = MakeQuest<QuestCrystals>("Q", 10, [](auto& q) { SetField(q, "_amount", 1); });
    QuestHandler& handler = Handler(List({&quest}));
    Component<AnalyticsTimeQuest>();
    engine->Frame(0);
    Play(20, 0.25f); // 5 s without a quest
    handler.ActivateQuest(quest);
    Play(28, 0.25f); // 7 s running
    BreakCrystal(kind);
    Play(48, 0.25f); // 12 s waiting for the claim
    handler.ClaimReward();

    // Each phase is reported by the step that ends it, so the "Activated" event carries the 5 s
    // spent without a quest. The lengths 5, 7 and 12 differ so that a mixed-up phase would show.
    const auto phases = Named("Time:Quest_");
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_EQ(phases[0].name, "Time:Quest_Activated:Q");
    EXPECT_NEAR(phases[0].value.value_or(0), 5, 1e-3);
    EXPECT_EQ(phases[1].name, "Time:Quest_Completed:Q");
    EXPECT_NEAR(phases[1].value.value_or(0), 7, 1e-3);
    EXPECT_EQ(phases[2].name, "Time:Quest_RewardClaimed:Q");
    EXPECT_NEAR(phases[2].value.value_or(0), 12, 1e-3);
    const auto claimed = Named("Quest_RewardClaimed");
    ASSERT_EQ(claimed.size(), 1u);
    ASSERT_EQ(claimed[0].parameters.size(), 2u);
    EXPECT_EQ(claimed[0].parameters[0], Str("Quest", "Q"));
    EXPECT_NEAR(std::get<double>(claimed[0].parameters[1].value), 12, 1e-3);
}

TEST_F(AnalyticsTimeTest, QuestTimersAreKeptAcrossARestart) {
    auto& timers = Component<AnalyticsTimeQuest>();
    engine->Frame(0);
    Play(8, 0.25f);
    // The pause writes the timer to the store. Destroying the object and adding a new component
    // then stands for the restart, with the store as the only link between the two.
    engine->RaisePause(true);
    EXPECT_NEAR(store->GetFloat("AnalyticsTimeQuest_LastTimeRewardClaimed", 0), 2, 1e-3);
    engine->DestroyImmediate(timers.Object());
    auto& next = Component<AnalyticsTimeQuest>();
    engine->Frame(0);
    EXPECT_NEAR(next.TimeRewardClaimed(), 2, 1e-3);
}

TEST_F(AnalyticsTimeTest, APortalTripBooksItsTimeAndKeepsTheQuestTimers) {
    // This component stays alive for the whole trip, unlike the quest timers, and keeps booking to
    // world 1, level 2 after the controllers are gone: 2 s + 3 s = 5 s.
    Component<AnalyticsTimeLevelArea>();
    auto& timers = Component<AnalyticsTimeQuest>();
    engine->Frame(0);
    Play(8, 0.25f); // 2 s in the main scene

    // Into a portal level: the scene goes without a pause; the portal scene has no world or
    // level controller and no quest timers of its own.
    engine->DestroyImmediate(timers.Object());
    engine->DestroyImmediate(*engine->FindObject("Controllers"));
    Play(12, 0.25f); // 3 s in the portal level
    EXPECT_FLOAT_EQ(Booked(1, 2, 1), 5.0f) << "the portal's time goes to the world it came from";

    // Back in the main scene: the quest timers go on from where the main scene left them.
    AddControllers(1, 2);
    auto& back = Component<AnalyticsTimeQuest>();
    engine->Frame(0);
    // The value is 2, not 5: the timers were saved without a pause event, and the 3 s in the
    // portal level do not count towards them.
    EXPECT_NEAR(back.TimeRewardClaimed(), 2, 1e-3);
}

} // namespace
} // namespace game::testing
