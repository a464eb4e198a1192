// The level portal and its energy: the countdown text, spending on entry and the refusal when
// energy is short, regeneration one unit per countdown, the state restored after a restart (also
// from a broken stored countdown), the keeper kept across scene loads, the portal's display
// rules, and the portal gone once every portal level is played.
#include "GateFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "world/LevelConfig.h"
#include "world/Teleport.h"
#include "world/TeleportTimer.h"

using namespace game;
using namespace game::testing;

namespace {

// Keeps the level config as a member, so it outlives the repeated SetUp calls that tests use to
// start the next case or to imitate a restart. Stored values have to be written between SetUp and
// Timer, because the keeper takes them up while it is being built.
class TeleportTimerTest : public GateTest {
protected:
    platform::SceneObject& Unbuilt(const std::string& name) {
        return engine->CreateObject(name, nullptr, false);
    }
    void Finish(platform::SceneObject& root) { engine->FinishBuild(root); }

    // The config is not recreated here, so every run of SetUp has to put it back: three levels
    // with indices 0 to 2 and rewards 500, 1000 and 1500, and no index left over from the case
    // before.
    void SetUp() override {
        GateTest::SetUp();
        std::vector<LevelData> levels(3);
        for (size_t i = 0; i < levels.size(); ++i) {
            levels[i]._sceneName = "level_" + std::to_string(i + 1);
            levels[i]._reward = 500 * static_cast<int>(i + 1);
        }
        config.SetLevels(levels);
        config.ResetLevel();
    }

    // Sets the fields while the object is still unbuilt, so they are in place when Finish
    // activates it. Energy and countdown can be read from the returned timer straight away,
    // without running a frame.
    TeleportTimer& Timer(int max = 3, int required = 1, float timer = 10) {
        auto& o = Unbuilt("PortalEnergy");
        auto& t = o.AddComponent<TeleportTimer>();
        SetField(t, "_maxEnergy", max);
        SetField(t, "_requiredEnergy", required);
        SetField(t, "_timer", timer);
        SetField(t, "_levelConfig", &config);
        Finish(o);
        return t;
    }

    /// Restarts the app: a fresh engine whose store holds what the last one stored.
    void Restart() {
        // Both values are read before SetUp replaces the store. The default -99 marks a key that
        // was never written; such a key stays absent afterwards, so the next timer still sees a
        // first run for it.
        const int energy = store->GetInt("TeleportEnergy", -99);
        const float time = store->GetFloat("TeleportTimer", -99);
        SetUp();
        if (energy != -99) store->SetInt("TeleportEnergy", energy);
        if (time != -99) store->SetFloat("TeleportTimer", time);
    }

    void Seconds(float s) {
        // The added half rounds to the nearest frame count, as the product may land just under a
        // whole number and the cast would drop a frame. For 5.1 s it gives 255 frames of 0.02 s.
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i)
            engine->Frame(0.02f);
    }

    LevelConfig config;
};

TEST_F(TeleportTimerTest, TimerTextShowsMinutesAndTwoDigitSeconds) {
    // Fractions are cut, not rounded: 125.7 s is two minutes and 5.7 s, shown as 2:05, and 59.9 s
    // stays 0:59 instead of turning into a full minute.
    const std::pair<float, const char*> cases[] = {
        {125.7f, "2:05"}, {59.9f, "0:59"}, {600, "10:00"}, {0.4f, "0:00"}, {61, "1:01"}};
    for (auto [seconds, text] : cases)
        EXPECT_EQ(Teleport::TimerText(seconds), text) << seconds;
}

// With nothing stored the energy starts at the maximum of 3, and an entry costing 1 leaves 2. The
// new value has to be in the store as soon as TryActivate returns, since no frame runs before it
// is read.
TEST_F(TeleportTimerTest, FirstRunStartsFullAndEntrySpendsTheRequiredEnergy) {
    TeleportTimer& t = Timer(3, 1, 10);
    EXPECT_EQ(t.CurrentEnergy(), 3);
    int changes = 0;
    // The lambda holds a reference to the counter, so the counter is declared first and is
    // destroyed after the subscription handle.
    auto sub = TeleportTimer::EnergyChanged.Subscribe([&] { ++changes; });
    EXPECT_TRUE(t.TryActivate());
    EXPECT_EQ(t.CurrentEnergy(), 2);
    EXPECT_EQ(store->GetInt("TeleportEnergy", -1), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(t.CurrentTime(), 10) << "a spend does not restart the countdown";
}

// One unit is stored and two are required, so the refusal rests on comparing with the requirement
// and not on the energy being zero.
TEST_F(TeleportTimerTest, ShortEnergyRefusesAndChangesNothing) {
    store->SetInt("TeleportEnergy", 1);
    TeleportTimer& t = Timer(3, 2, 10);
    int changes = 0;
    auto sub = TeleportTimer::EnergyChanged.Subscribe([&] { ++changes; });
    EXPECT_FALSE(t.TryActivate());
    EXPECT_EQ(t.CurrentEnergy(), 1);
    EXPECT_EQ(changes, 0);
}

// Of the 6 s played only the save at 5 s is kept, so the restarted countdown resumes at 5 instead
// of 4. After another 5.1 s it has run out, giving the second unit, and the next countdown stands
// at about 9.9. Ten more seconds bring the third unit; from then on the energy is full and the
// stored countdown rests at the full 10.
TEST_F(TeleportTimerTest, EnergyRegeneratesAndSurvivesARestart) {
    store->SetInt("TeleportEnergy", 1);
    Timer(3, 1, 10);
    Seconds(6);
    // Saved every five seconds: the restart repeats up to five seconds of countdown.
    EXPECT_NEAR(store->GetFloat("TeleportTimer", -1), 5, 0.05f);

    Restart();
    TeleportTimer& t = Timer(3, 1, 10);
    EXPECT_EQ(t.CurrentEnergy(), 1);
    EXPECT_NEAR(t.CurrentTime(), 5, 0.05f);
    Seconds(5.1f);
    EXPECT_EQ(t.CurrentEnergy(), 2) << "one unit when the countdown runs out";
    EXPECT_EQ(store->GetInt("TeleportEnergy", -1), 2);
    EXPECT_NEAR(t.CurrentTime(), 10 - 0.1f, 0.05f) << "the next countdown has begun";
    Seconds(10);
    EXPECT_EQ(t.CurrentEnergy(), 3);
    Seconds(30);
    EXPECT_EQ(t.CurrentEnergy(), 3) << "never above the maximum";
    EXPECT_FLOAT_EQ(store->GetFloat("TeleportTimer", -1), 10);
}

TEST_F(TeleportTimerTest, BrokenStoredCountdownStartsAFreshOne) {
    // A countdown at or below zero would never run again; one above the full time would stretch
    // the wait; a negative energy would need more than a full refill.
    struct Case {
        float stored;
        int energy;
        float restored;
        int restoredEnergy;
    };
    // Energy and countdown are repaired separately. With a full time of 10, the countdowns 0, -3
    // and 50 all become 10 while their energy is kept; in the last case the countdown of 4 is
    // valid and stays, and only the energy of -2 is raised to 0.
    const Case cases[] = {{0, 1, 10, 1}, {-3, 1, 10, 1}, {50, 2, 10, 2}, {4, -2, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetUp();
        store->SetFloat("TeleportTimer", c.stored);
        store->SetInt("TeleportEnergy", c.energy);
        TeleportTimer& t = Timer(3, 1, 10);
        EXPECT_FLOAT_EQ(t.CurrentTime(), c.restored);
        EXPECT_EQ(t.CurrentEnergy(), c.restoredEnergy);
        // Running just past the restored countdown proves that it really moves: one unit must
        // arrive, so the energy of -2 that was raised to 0 ends at 1.
        Seconds(c.restored + 0.1f);
        EXPECT_EQ(t.CurrentEnergy(), c.restoredEnergy + 1) << "regeneration runs";
    }
}

// The first keeper is built under a parent to show that it leaves it. A later one must give way to
// the first, which stays the instance.
TEST_F(TeleportTimerTest, OneKeeperPerRunKeptAcrossLoads) {
    auto& parent = engine->CreateObject("Main");
    auto& o = engine->CreateObject("PortalEnergy", &parent, false);
    auto& first = o.AddComponent<TeleportTimer>();
    SetField(first, "_levelConfig", &config);
    Finish(o);
    EXPECT_EQ(TeleportTimer::Instance(), &first);
    EXPECT_EQ(first.Object().Parent(), nullptr) << "detached from its parent";
    EXPECT_TRUE(first.Object().KeepAcrossLoads());

    TeleportTimer& second = Timer();
    engine->Frame(0.02f);
    EXPECT_EQ(TeleportTimer::Instance(), &first);
    // The duplicate is gone after the frame, so only its address is used here, as a label for a
    // failure, and nothing is read through the reference.
    EXPECT_EQ(engine->FindObjectsOfType<TeleportTimer>().size(), 1u) << &second;
}

class PortalTest : public TeleportTimerTest {
protected:
    // Children and references are in place before Finish activates the portal. The level index has
    // to be in the store before this call, because the portal reads it when it is created.
    Teleport& Portal(const platform::Vec3& at = {0, 0, 0}) {
        auto& o = Unbuilt("Portal");
        o.GetTransform().SetPosition(at);
        auto texts = [&](const char* name) {
            return &engine->CreateObject(name, &o).AddComponent<platform::Text>();
        };
        levelText = texts("Level");
        timerText = texts("Timer");
        energyText = texts("Energy");
        rewardText = texts("Reward");
        badge = &engine->CreateObject("Badge", &o);
        // The height of 7 is there to show that moving the badge aside changes its x only.
        badge->GetTransform().SetLocalPosition({0, 7, 0});
        panel = &engine->CreateObject("Panel", &o, false);
        enter = &engine->CreateObject("Enter", panel);
        enter->AddComponent<platform::Button>();
        advert = &engine->CreateObject("Advert", panel);
        advert->AddComponent<platform::Button>();
        auto& p = o.AddComponent<Teleport>();
        SetField(p, "_levelConfig", &config);
        SetField(p, "_levelText", platform::ObjectRef<platform::Text>(levelText));
        SetField(p, "_timerText", platform::ObjectRef<platform::Text>(timerText));
        SetField(p, "_energyText", platform::ObjectRef<platform::Text>(energyText));
        SetField(p, "_reward", platform::ObjectRef<platform::Text>(rewardText));
        SetField(p, "_energyIndicator", platform::ObjectRef<platform::SceneObject>(badge));
        SetField(p, "_energyIndicatorAdsPositionX", -60.0f);
        SetField(p, "_button", platform::ObjectRef<platform::SceneObject>(panel));
        SetField(p, "_buttonDefault", platform::ObjectRef<platform::SceneObject>(enter));
        SetField(p, "_buttonReward", platform::ObjectRef<platform::SceneObject>(advert));
        SetField(p, "_radius", 6.0f);
        Finish(o);
        return p;
    }

    platform::Text *levelText = nullptr, *timerText = nullptr, *energyText = nullptr,
                   *rewardText = nullptr;
    platform::SceneObject *badge = nullptr, *panel = nullptr, *enter = nullptr, *advert = nullptr;
};

// The stored index 1 counts from zero, so the portal shows level 2 and the second reward, 1000.
// The entry button depends on energy against the requirement, the countdown on energy against the
// maximum. The ship stands 20 away, outside the radius of 6, and the texts must be filled in all
// the same.
TEST_F(PortalTest, DisplayFollowsTheEnergy) {
    struct Case {
        int energy;
        int required;
        bool enterShown;
        float badgeX;
        bool timerShown;
    };
    const Case cases[] = {
        {3, 1, true, 0, false},   // full: no countdown, badge in place
        {2, 1, true, -60, true},  // enough but not full
        {1, 2, false, -60, true}, // short: only the advert entry
        {0, 1, false, -60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        SetUp();
        store->SetInt("TeleportEnergy", c.energy);
        store->SetFloat("TeleportTimer", 125.7f);
        // The full time has to exceed the stored 125.7 s, or the timer would replace that
        // countdown with a fresh one. One frame later 125.68 s remain, which still reads 2:05.
        Timer(3, c.required, 600);
        store->SetInt("CurrentLevel", 1);
        Portal();
        ShipAt({0, 0, 20});
        engine->Frame(0.02f);
        EXPECT_EQ(levelText->GetText(), "2");
        EXPECT_EQ(rewardText->GetText(), "+1000$");
        EXPECT_EQ(energyText->GetText(), std::to_string(c.energy) + "/3");
        EXPECT_EQ(enter->ActiveSelf(), c.enterShown);
        EXPECT_EQ(advert->ActiveSelf(), !c.enterShown);
        EXPECT_FLOAT_EQ(badge->GetTransform().LocalPosition().x, c.badgeX);
        EXPECT_FLOAT_EQ(badge->GetTransform().LocalPosition().y, 7);
        EXPECT_EQ(timerText->Object().ActiveSelf(), c.timerShown);
        if (c.timerShown) {
            EXPECT_EQ(timerText->GetText(), "2:05");
        }
    }
}

// The portal stands away from the origin, so a distance taken from the wrong point would show: the
// ship is first 15 away, then about 5.66, against a radius of 6.
TEST_F(PortalTest, PanelShowsWithinTheRadiusOnThePlane) {
    Timer();
    Teleport& p = Portal({10, 0, 10});
    ShipAt({10, 0, 25});
    engine->Frame(0.02f);
    EXPECT_FALSE(p.PanelShown());
    MoveShip({14, 0, 14}); // 5.66 away on the plane
    engine->Frame(0.02f);
    EXPECT_TRUE(p.PanelShown());
}

TEST_F(PortalTest, PortalRemovesItselfWhenEveryLevelIsPlayed) {
    (void)config.LevelIndex(*store);  // a cached index from earlier in the run...
    // Three levels have indices 0 to 2, so 3 is the first value that means all are played.
    store->SetInt("CurrentLevel", 3); // ...is read afresh when the portal is created
    Timer();
    Portal();
    engine->Frame(0.02f);
    EXPECT_EQ(engine->FindObjectOfType<Teleport>(true), nullptr);
}

} // namespace
