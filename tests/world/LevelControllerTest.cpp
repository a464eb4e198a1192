/*
 * Drives a LevelController through changes of the lifetime currency total and checks its level
 * count, bar, gates, analytics stages and presentations. A test stores a wallet, calls Start to
 * build worlds, gates and HUD, then calls Earn and reads the result. Levels already reached at the
 * start open their gates silently, while a level gained later queues a presentation that freezes
 * game time, hides the HUD and runs in real time. Since the delays are 0.5 s each, the tests step
 * the engine to just past a known moment.
 */
#include "world/LevelController.h"
#include "feedback/ReducedMotion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CameraFollow.h"
#include "ui/CanvasController.h"
#include "ui/OptimizationController.h"
#include "world/WorldController.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class LevelControllerTest : public WorldTest {
protected:
    struct Bar {
        platform::Image* indicator = nullptr;
        platform::Text* text = nullptr;
        platform::Text* textLevel = nullptr;
    };

    /// A world controller (on world 1 of two) and a level controller with one gate per
    /// threshold; gate i lies in world 1 unless `inSecondWorld[i]`.
    LevelController& Start(const std::vector<int>& thresholds,
                           std::vector<bool> inSecondWorld = {}) {
        // The HUD, the worlds and both controllers hang under this one root, so switching off the
        // level controller's object switches off the whole tree. Fields are set before Finish at
        // the end, because the tests read the level and the bar as soon as Start returns.
        auto& worlds = Unbuilt("Worlds");
        auto& world1 = engine->CreateObject("World1", &worlds, false);
        auto& world2 = engine->CreateObject("World2", &worlds, false);
        auto& wc = worlds.AddComponent<WorldController>();
        SetField(wc, "_worlds",
                 std::vector<platform::ObjectRef<platform::SceneObject>>{&world1, &world2});

        std::vector<Level> levels;
        for (size_t i = 0; i < thresholds.size(); ++i) {
            const bool second = i < inSecondWorld.size() && inSecondWorld[i];
            auto& gateObject = engine->CreateObject("Gate" + std::to_string(i + 1),
                                                    second ? &world2 : &world1, false);
            Gate& gate = gateObject.AddComponent<Gate>();
            gates.push_back(&gate);
            // The count starts at 1, so the gate of threshold i belongs to level i + 2: the first
            // threshold leads to level 2.
            levels.emplace_back(thresholds[i], std::vector<Gate*>{&gate});
        }

        auto& hud = engine->CreateObject("Hud", &worlds, false);
        hud.AddComponent<platform::Canvas>();
        hud.AddComponent<CanvasController>();
        auto& barObject = engine->CreateObject("LevelBar", &hud, false);
        // The fill gets a parent of its own, which lets a test check that the bar as a whole stays
        // visible at the final level.
        bar.indicator =
            &engine->CreateObject("Fill", &barObject, false).AddComponent<platform::Image>();
        bar.text = &engine->CreateObject("Text", &hud, false).AddComponent<platform::Text>();
        bar.textLevel =
            &engine->CreateObject("TextLevel", &hud, false).AddComponent<platform::Text>();
        // A text the controller would not produce, so a label that reads "1" proves that it was
        // written at the start.
        bar.textLevel->SetText("authored");

        auto& lc = worlds.AddComponent<LevelController>();
        SetField(lc, "_levels", levels);
        SetField(lc, "_indicator", platform::ObjectRef<platform::Image>(bar.indicator));
        SetField(lc, "_text", platform::ObjectRef<platform::Text>(bar.text));
        SetField(lc, "_textLevel", platform::ObjectRef<platform::Text>(bar.textLevel));
        // Stage events go out once per upgrade, so with two upgrades each stage shows up twice in
        // the expected lists.
        SetField(lc, "_upgradesCSVConverter", &MakeUpgrades({"Speed", "Health"}));
        // With all five at 0.5 s, a presentation freezes the game at 0.5 s, opens its gate at 1.5
        // s and ends at 2.5 s. The RunFor steps in the tests are chosen around these moments, so
        // changing the value here breaks them.
        for (const char* delay : {"_initialDelay", "_startDelay", "_delayBeforeOpening",
                                  "_delayAfterOpening", "_endDelay"})
            SetField(lc, delay, 0.5f);
        Finish(worlds);
        return lc;
    }

    Bar bar;
    // In threshold order, not owned. Start appends, so a test that builds several rounds has to
    // clear the list after SetUp, or index 0 would still point at a gate of the previous engine.
    std::vector<Gate*> gates;
};

TEST_F(LevelControllerTest, CountsReachedLevelsAtStartAndOpensTheirGatesWithoutPresentation) {
    struct Case {
        int total;
        int level;
        std::vector<bool> open;
    };
    // A threshold counts as reached when the total equals it: 999 leaves level 1, 1000 gives level
    // 2. The level is one more than the number of thresholds reached, so 9999 with three of them
    // gives 4.
    const Case cases[] = {
        {0, 1, {false, false, false}},
        {999, 1, {false, false, false}},
        {1000, 2, {true, false, false}},
        {3000, 3, {true, true, false}}, // both of the first two thresholds at once
        {9999, 4, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        SetUp();
        gates.clear();
        StoreWallet(0, c.total);
        LevelController& lc = Start({1000, 3000, 6000});
        EXPECT_EQ(lc.CurrentLevel(), c.level);
        for (size_t i = 0; i < gates.size(); ++i) {
            EXPECT_EQ(gates[i]->IsOpen(), c.open[i]) << "gate " << i;
            EXPECT_EQ(gates[i]->RequiredLevel(), static_cast<int>(i) + 2) << "gate " << i;
        }
        // The gates were checked before any time passed, so they cannot have been opened by a
        // presentation. The run then shows that none starts late either.
        engine->RunFor(3);
        EXPECT_EQ(lc.PresentationsRunning(), 0);
        EXPECT_EQ(engine->GetTime().TimeScale(), 1.0f);
        EXPECT_TRUE(Stages().empty());
    }
}

TEST_F(LevelControllerTest, BarShowsProgressTowardTheNextThreshold) {
    struct Case {
        int total;
        float fill;
        const char* text;
        const char* level;
    };
    // The fill is measured between the previous and the next threshold, while the text shows plain
    // totals. For 2000 that is (2000 - 1000) / (3000 - 1000) = 0.5, but "2.000/3.000". Before the
    // first threshold the lower end is 0.
    const Case cases[] = {
        {0, 0.0f, "0/1.000", "1"},
        {500, 0.5f, "500/1.000", "1"},
        {2000, 0.5f, "2.000/3.000", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        SetUp();
        gates.clear();
        StoreWallet(0, c.total);
        LevelController& lc = Start({1000, 3000});
        EXPECT_FLOAT_EQ(bar.indicator->FillAmount(), c.fill);
        EXPECT_FLOAT_EQ(lc.Value(), c.fill);
        EXPECT_EQ(bar.text->GetText(), c.text);
        EXPECT_EQ(bar.textLevel->GetText(), c.level);
        EXPECT_EQ(lc.Text(), c.text);
    }
}

// Crossing means that the old total lies below half-way and the new one at or above it. 1999 to
// 2000 counts, 2000 to 2500 does not because it starts there, and 1000 to 2999 counts although it
// never stops at 2000.
TEST_F(LevelControllerTest, MiddleStageIsSentOnceWhenHalfwayIsCrossed) {
    struct Case {
        int from;
        int to;
        bool middle;
    };
    // prev = 1,000 and next = 3,000: half-way is 2,000.
    const Case cases[] = {
        {1999, 2000, true},
        {2000, 2500, false},
        {1000, 2999, true},
        {1500, 1999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        SetUp();
        gates.clear();
        StoreWallet(0, c.from);
        LevelController& lc = Start({1000, 3000, 6000});
        ASSERT_EQ(lc.CurrentLevel(), 2);
        int updated = 0;
        auto sub = lc.Updated.Subscribe([&] { ++updated; });
        Earn(c.to - c.from);
        // Updated is raised once per change whether or not a stage event goes with it.
        EXPECT_EQ(updated, 1);
        const std::vector<std::string> expected =
            c.middle ? std::vector<std::string>{"Middle@2", "Middle@2"}
                     : std::vector<std::string>{};
        EXPECT_EQ(Stages(), expected); // one event per upgrade
    }
}

TEST_F(LevelControllerTest, MiddleDesignEventsNameWorldLevelStageAndUpgrade) {
    StoreWallet(0, 1999);
    Start({1000, 3000});
    // Drops whatever the start reported, so the list holds just what the step from 1999 to 2000
    // sends.
    sink->events.clear();
    Earn(1);
    // Collects the game service's events in order of sending. A missing value becomes -1, so it
    // fails the comparison with 1 instead of passing unnoticed.
    std::vector<std::pair<std::string, double>> design;
    for (const auto& e : sink->events)
        if (e.service == platform::AnalyticsService::Game && e.name.rfind("LevelUpgrade", 0) == 0)
            design.emplace_back(e.name, e.value.value_or(-1));
    const std::vector<std::pair<std::string, double>> expected = {
        {"LevelUpgrade:World_1:Level_2:Stage_Middle:Speed", 1},
        {"LevelUpgrade:World_1:Level_2:Stage_Middle:Health", 1}};
    EXPECT_EQ(design, expected);
    // The last event sent belongs to the last upgrade, Health. It carries as parameters what the
    // design event packs into its name, and their order is compared too.
    const auto& app = sink->events.back();
    EXPECT_EQ(app.name, "LevelUpgrade");
    const std::vector<platform::AnalyticsValue> params = {Str("Upgrade", "Health"), Int("Value", 1),
                                                          Int("World", 1), Int("Level", 2),
                                                          Str("Stage", "Middle")};
    EXPECT_EQ(app.parameters, params);
}

TEST_F(LevelControllerTest, PurchaseTriggersNothing) {
    StoreWallet(5000, 1500);
    LevelController& lc = Start({1000, 3000});
    int updated = 0, changed = 0;
    auto s1 = lc.Updated.Subscribe([&] { ++updated; });
    auto s2 = lc.LevelChanged.Subscribe([&] { ++changed; });
    // Progress follows the lifetime total and not the balance, so a falling balance must not raise
    // an event or move the level.
    Currency::SetValue(1000); // spends 4,000; the lifetime total stays
    EXPECT_EQ(Currency::TotalValue(), 1500);
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(Stages().empty());
    EXPECT_EQ(lc.CurrentLevel(), 2);
}

TEST_F(LevelControllerTest, ReachingAThresholdLevelsUpAndReportsEndThenStart) {
    StoreWallet(0, 900);
    LevelController& lc = Start({1000, 3000});
    int changed = 0;
    // A listener may read the level from inside the event, so the count has to move before the
    // event is raised.
    auto sub = lc.LevelChanged.Subscribe([&] {
        ++changed;
        EXPECT_EQ(lc.CurrentLevel(), 2); // raised after the count moved
    });
    Earn(100);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(lc.CurrentLevel(), 2);
    // End names the level being left and Start the one entered. No Middle appears, since 900 was
    // already past the half-way mark of 500.
    const std::vector<std::string> expected = {"End@1", "End@1", "Start@2", "Start@2"};
    EXPECT_EQ(Stages(), expected);
    EXPECT_EQ(bar.text->GetText(), "1.000/3.000");
    EXPECT_EQ(bar.textLevel->GetText(), "2");
}

TEST_F(LevelControllerTest, TotalPastTwoThresholdsGainsOneLevelPerChange) {
    StoreWallet(0, 0);
    LevelController& lc = Start({1000, 3000, 6000});
    // 5000 is past both 1000 and 3000, yet a live change moves up one level at a time, and the
    // next change, however small, brings the second. At the start, by contrast, all reached
    // thresholds are counted at once.
    Earn(5000);
    EXPECT_EQ(lc.CurrentLevel(), 2);
    Earn(1);
    EXPECT_EQ(lc.CurrentLevel(), 3);
}

TEST_F(LevelControllerTest, PresentationFreezesGameTimeHidesHudAndOpensGatesInRealTime) {
    StoreWallet(0, 0);
    auto& optimization =
        engine->CreateObject("Optimization").AddComponent<OptimizationController>();
    // The second level's gate lies in the inactive second world.
    LevelController& lc = Start({1000, 2000}, {false, true});
    Earn(1000);
    ASSERT_EQ(lc.PresentationsRunning(), 1);
    auto* canvas = CanvasController::Instance()->GetCanvas();

    // The freeze begins after the initial delay of 0.5 s, so at 0.6 s time, HUD and optimization
    // object are all held.
    engine->RunFor(0.6f); // past the initial delay
    EXPECT_EQ(engine->GetTime().TimeScale(), 0.0f);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_FALSE(optimization.Object().ActiveSelf());
    // Game time must still show this value after the gate has opened, which proves that the delays
    // run on real time.
    const double frozenAt = engine->GetTime().GameTime();

    // 1.1 s in all. The gate has to wait until 1.5 s, so it is still shut here.
    engine->RunFor(0.5f); // start delay over: the camera moves to the gate, then waits
    EXPECT_FALSE(gates[0]->IsOpen());
    engine->RunFor(0.5f); // delay before opening over
    EXPECT_TRUE(gates[0]->IsOpen());
    EXPECT_EQ(engine->GetTime().GameTime(), frozenAt);

    // 2.8 s in all, past the end at 2.5 s.
    engine->RunFor(1.2f); // after opening, end delay
    EXPECT_EQ(lc.PresentationsRunning(), 0);
    EXPECT_EQ(engine->GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_TRUE(optimization.Object().ActiveSelf());
    EXPECT_FALSE(gates[1]->IsOpen()); // not reached

    // A gate in an inactive world opens at once, with no wait for it.
    Earn(1000);
    // The gate opens at 0.5 + 0.5 = 1.0 s. With the delay before opening included it would be 1.5
    // s, and this check would fail.
    engine->RunFor(1.1f); // initial and start delay only
    EXPECT_TRUE(gates[1]->IsOpen());
    // 1.7 s in all. The end delay finishes at 1.5 s, so the delay after opening is left out as
    // well.
    engine->RunFor(0.6f);
    EXPECT_EQ(lc.PresentationsRunning(), 0);
    EXPECT_EQ(engine->GetTime().TimeScale(), 1.0f);
}

TEST_F(LevelControllerTest, ReducedMotionShortensTheFlyOverButNotTheWaitBeforeIt) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        SetUp();
        gates.clear(); // the last round's gates went with its engine
        StoreWallet(0, 0);
        ReducedMotion::Set(*store, reduced);
        // The shortened time comes from the camera rig, so the rig is built before the level
        // controller and the level-up.
        auto& rig = Unbuilt("CameraRig");
        SetField(rig.AddComponent<CameraFollow>(), "_reducedMotionTime", 0.4f);
        Finish(rig);
        LevelController& lc = Start({1000}, {false});
        Earn(1000);
        // Initial delay 0.5 s, then start, before and after opening and end delays of 0.5 s
        // each: 2.5 s in all, or 0.5 + 4 x 0.2 = 1.3 s with reduced motion.
        engine->RunFor(1.4f);
        // At 1.4 s the reduced run has ended at 1.3 s, while the normal one has not even opened
        // its gate.
        EXPECT_EQ(lc.PresentationsRunning(), reduced ? 0 : 1);
        EXPECT_EQ(gates[0]->IsOpen(), reduced); // unreduced, it opens at 1.5 s
        // 2.6 s in all, just past the 2.5 s of the normal run.
        engine->RunFor(1.2f);
        EXPECT_EQ(lc.PresentationsRunning(), 0);
        EXPECT_TRUE(gates[0]->IsOpen());
    }
}

TEST_F(LevelControllerTest, SwitchingTheControllerOffMidPresentationUnfreezesTheGame) {
    StoreWallet(0, 0);
    LevelController& lc = Start({1000, 2000});
    Earn(1000);
    engine->RunFor(0.6f);
    ASSERT_EQ(engine->GetTime().TimeScale(), 0.0f);
    // No frame runs between this call and the checks, so the time hold and the HUD must be given
    // back by the switch-off itself. A presentation whose object is off could not do it later.
    lc.Object().SetActive(false);
    EXPECT_EQ(engine->GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(CanvasController::Instance()->GetCanvas()->Enabled());
}

TEST_F(LevelControllerTest, APresentationEndingUnderAnOpenPopUpLeavesTimeHeld) {
    StoreWallet(0, 0);
    LevelController& lc = Start({1000, 2000});
    // Each holder has its own hold, and the time scale stays 0 as long as one of them remains.
    // Ending a presentation may therefore give back its own hold but must not set the scale to 1.
    platform::TimeHold popup = engine->GetTime().Hold("settings");
    Earn(1000);
    // Longer than the 2.5 s a presentation takes. It finishes although the pop-up had stopped game
    // time before it began.
    engine->RunFor(4);
    ASSERT_EQ(lc.PresentationsRunning(), 0);
    EXPECT_TRUE(CanvasController::Instance()->GetCanvas()->Enabled()) << "the HUD came back";
    EXPECT_EQ(engine->GetTime().TimeScale(), 0.0f) << "but the pop-up still holds the game";

    // And the other way round: the pop-up closing mid-presentation does not unfreeze it.
    popup.Release();
    Earn(1000);
    engine->RunFor(0.6f);
    // Taken and released while the second presentation is frozen at 0.6 s, so that presentation's
    // hold is the one left.
    popup = engine->GetTime().Hold("settings");
    popup.Release();
    EXPECT_EQ(engine->GetTime().TimeScale(), 0.0f);
    engine->RunFor(4);
    EXPECT_EQ(engine->GetTime().TimeScale(), 1.0f);
}

TEST_F(LevelControllerTest, EveryLevelReachedAtStartShowsTheLevelInItsLabel) {
    struct Case {
        std::vector<int> thresholds;
        int total;
        const char* label;
    };
    // In each case no threshold is left. The last one has none at all, which gives level 1 and
    // still a full bar, so the fill must not be computed from a next threshold that does not
    // exist.
    const Case cases[] = {
        {{1000}, 1000, "2"},
        {{1000, 3000}, 5000, "3"},
        {{}, 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        gates.clear();
        StoreWallet(0, c.total);
        LevelController& lc = Start(c.thresholds);
        EXPECT_EQ(bar.textLevel->GetText(), c.label);
        EXPECT_EQ(lc.TextLevel(), c.label);
        EXPECT_TRUE(bar.text->Object().ActiveSelf()) << "the full bar stays";
        EXPECT_FLOAT_EQ(lc.Value(), 1);
    }
}

TEST_F(LevelControllerTest, OverlappingPresentationsHandTimeAndHudBackOnlyAfterTheLast) {
    StoreWallet(0, 0);
    auto& optimization =
        engine->CreateObject("Optimization").AddComponent<OptimizationController>();
    LevelController& lc = Start({1000, 2000, 3000});
    auto* canvas = CanvasController::Instance()->GetCanvas();
    // The three effects belong together: while any presentation is showing, time stands still and
    // both the HUD and the optimization object are off.
    auto frozen = [&] {
        return engine->GetTime().TimeScale() == 0.0f && !canvas->Enabled() &&
               !optimization.Object().ActiveSelf();
    };

    Earn(1000);
    engine->RunFor(0.6f); // the first is on screen
    ASSERT_TRUE(frozen());
    // The total is now 2000. The level moves at once, and only the second presentation has to
    // wait.
    Earn(1000); // a second level-up while time stands still
    ASSERT_EQ(lc.CurrentLevel(), 3);
    EXPECT_EQ(lc.PresentationsRunning(), 2);

    // Every delay is 0.5 s: the first opens its gate at 1.5 s and ends at 2.5 s.
    engine->RunFor(1.0f);
    EXPECT_TRUE(gates[0]->IsOpen());
    EXPECT_FALSE(gates[1]->IsOpen()) << "the second waits for the first to end";
    // The first ends at 2.5 s. The hand-over must not unfreeze anything, even though one
    // presentation has finished.
    engine->RunFor(1.0f); // 2.6 s
    EXPECT_EQ(lc.PresentationsRunning(), 1);
    EXPECT_TRUE(frozen()) << "the second is still showing";
    EXPECT_FALSE(gates[1]->IsOpen());

    // The second shows its gate after its own start delay and delay before opening.
    engine->RunFor(1.0f); // 3.6 s
    // Opened at 2.5 + 0.5 + 0.5 = 3.5 s. The second's initial delay adds nothing here, since it
    // can pass while the first is still showing; counted again it would push the opening to 4.0 s.
    EXPECT_TRUE(gates[1]->IsOpen());
    EXPECT_TRUE(frozen());
    engine->RunFor(1.1f); // 4.7 s: after opening and end delay
    EXPECT_EQ(lc.PresentationsRunning(), 0);
    EXPECT_EQ(engine->GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_TRUE(optimization.Object().ActiveSelf());
    EXPECT_FALSE(gates[2]->IsOpen());
}

TEST_F(LevelControllerTest, FinalLevelUpShowsTheFinalLevelOnAFullBarThatSaysMax) {
    StoreWallet(0, 0);
    LevelController& lc = Start({1000});
    // Set after Start, which works because the text is not needed until the final level is
    // reached.
    SetField(lc, "_textMaxLevel", std::string("MAX"));
    EXPECT_EQ(bar.textLevel->GetText(), "1");
    Earn(1000);
    EXPECT_EQ(lc.CurrentLevel(), 2);
    EXPECT_TRUE(bar.indicator->Object().Parent()->ActiveSelf());
    EXPECT_TRUE(bar.text->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(bar.indicator->FillAmount(), 1);
    EXPECT_EQ(bar.text->GetText(), "MAX");
    EXPECT_EQ(bar.textLevel->GetText(), "2") << "the live level-up shows the level reached";

    // Further changes are ignored.
    int updated = 0;
    auto sub = lc.Updated.Subscribe([&] { ++updated; });
    sink->events.clear();
    // With no next threshold left, earning raises no Updated and sends no stage.
    Earn(5000);
    EXPECT_EQ(updated, 0);
    EXPECT_TRUE(Stages().empty());
}

TEST_F(LevelControllerTest, LastGateIsTheCurrentWorldsTeleportOrElseTheLastLevelsFirstGate) {
    StoreWallet(0, 0);
    LevelController& lc = Start({1000, 2000});
    // The levels do have gates, but while a world controller exists they are not used as a
    // substitute.
    EXPECT_EQ(lc.LastGate(), nullptr); // a world controller but no teleports
    auto& t1 = engine->CreateObject("Teleport1");
    auto& t2 = engine->CreateObject("Teleport2");
    SetField(lc, "_teleports", std::vector<platform::ObjectRef<platform::SceneObject>>{&t1, &t2});
    EXPECT_EQ(lc.LastGate(), &t1);
    // The teleport is picked by the current world's position in the list, so moving to the second
    // world selects the second entry.
    WorldController::Instance()->NextWorld();
    EXPECT_EQ(lc.LastGate(), &t2);
}

TEST_F(LevelControllerTest, LastGateWithoutWorldControllerFallsBackToGates) {
    auto& o = Unbuilt("Levels");
    auto& lc = o.AddComponent<LevelController>();
    Finish(o);
    // No levels yet, so there is no gate to name and the answer is null.
    EXPECT_EQ(lc.LastGate(), nullptr);

    Gate& first = MakeGate("A");
    Gate& second = MakeGate("B");
    // The last level lists "B" before "A", so the answer shows that its first gate is taken, not
    // its last and not the first level's.
    SetField(lc, "_levels", std::vector<Level>{Level(first), Level(100, {&second, &first})});
    EXPECT_EQ(lc.LastGate(), &second.Object());
}

} // namespace
