// Bonus pick-ups and spawners: life span and countdown, which button shows for the tickets held
// and the A/B branch, the offer radius, the advert path (with and without an advert ready), the
// ticket path with its analytics, the empty wallet opening the tickets panel, the currency
// pick-up's fixed sum, and the spawner's schedule and level-locked points.
#include "bonuses/BonusGameObject.h"
#include "BonusFixture.h"
#include "bonuses/BonusCurrency.h"
#include "bonuses/BonusGameObjectCurrency.h"
#include "bonuses/BonusIncome.h"
#include "bonuses/BonusSpawner.h"
#include "bonuses/BonusSpawnerPoint.h"
#include "bonuses/BonusSpeed.h"
#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentFixtures.h"
#include "platform/ui/Button.h"
#include "player/ShipRadius.h"
#include "ui/InAppsPanel.h"

namespace game::testing {
namespace {

// A built pick-up and the parts a test reads or presses. The plain pointers are good only while
// the pick-up exists; `ref` notices its destruction, so once Alive() is false they must not be
// followed.
template <class T = BonusGameObject> struct PickUp {
    T* pickUp = nullptr;
    platform::Button* advert = nullptr;
    platform::Button* ticket = nullptr;
    platform::Button* choice = nullptr;
    platform::Text* countdown = nullptr;
    platform::Image* life = nullptr;
    platform::SceneObject* lifeParent = nullptr;
    platform::Text* sum = nullptr;

    bool Alive() const { return static_cast<bool>(ref); }
    platform::ObjectRef<T> ref;
};

class PickUpTest : public BonusTest {
protected:
    void SetUp() override {
        BonusTest::SetUp();
        Where(1, 1);
    }

    // Builds a pick-up with its buttons, countdown and life bar below it. A life of 0 means it
    // never expires, and radius is the offer distance before the ship's factor. The fields are set
    // before FinishBuild, so the component finds its references when it first runs.
    template <class T = BonusGameObject>
    PickUp<T> MakePickUp(BonusType type, float life, platform::Vec3 position = {0, 0, 0},
                         float radius = 5) {
        auto& root = engine->CreateObject("PickUp", nullptr, false);
        root.GetTransform().SetPosition(position);
        PickUp<T> p;
        auto button = [&](const char* name) {
            return &engine->CreateObject(name, &root, false)
                        .template AddComponent<platform::Button>();
        };
        p.advert = button("Advert");
        p.ticket = button("Ticket");
        p.choice = button("Choice");
        p.lifeParent = &engine->CreateObject("Life", &root, false);
        p.life = &engine->CreateObject("Fill", p.lifeParent, false)
                      .template AddComponent<platform::Image>();
        p.countdown = &engine->CreateObject("Text", p.lifeParent, false)
                           .template AddComponent<platform::Text>();
        T& pickUp = root.template AddComponent<T>();
        p.pickUp = &pickUp;
        p.ref.Set(&pickUp);
        SetField(pickUp, "_bonusType", type);
        SetField(pickUp, "_radius", radius);
        SetField(pickUp, "_destroyDelay", life);
        SetField(pickUp, "_destroyIndicator", platform::ObjectRef<platform::Image>(p.life));
        SetField(pickUp, "_destroyText", platform::ObjectRef<platform::Text>(p.countdown));
        SetField(pickUp, "_destroyIndicatorParent",
                 platform::ObjectRef<platform::SceneObject>(p.lifeParent));
        SetField(pickUp, "_buttonActivate", platform::ObjectRef<platform::Button>(p.advert));
        SetField(pickUp, "_buttonActivateForTicket",
                 platform::ObjectRef<platform::Button>(p.ticket));
        SetField(pickUp, "_buttonActivateForAdOrTicket",
                 platform::ObjectRef<platform::Button>(p.choice));
        // Only the currency pick-up shows a sum; for other kinds the branch is not compiled in and
        // `sum` stays null.
        if constexpr (std::is_same_v<T, BonusGameObjectCurrency>) {
            p.sum =
                &engine->CreateObject("Sum", &root, false).template AddComponent<platform::Text>();
            SetField(pickUp, "_text", platform::ObjectRef<platform::Text>(p.sum));
        }
        engine->FinishBuild(root);
        return p;
    }

    /// The tickets panel with the HUD's tickets button shown.
    InAppsPanel& TicketsPanel() {
        auto& button = engine->CreateObject("TicketsButton");
        auto& root = engine->CreateObject("TicketsPanel", nullptr, false);
        auto& panel = root.AddComponent<InAppsPanel>();
        SetField(panel, "_button", platform::ObjectRef<platform::SceneObject>(&button));
        engine->FinishBuild(root);
        return panel;
    }

    std::vector<std::string> Names() const { return sink->Names(); }
    bool Sent(const std::string& name) const {
        // Names() returns a new vector on each call, so begin and end must come from this one
        // copy. The whole name has to match: an event with world and level appended does not count
        // as its short form.
        auto names = Names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// Traced: after one frame about 19.98 s are left, shown as 20; 10 s later half the life and half
// the bar are gone. At about 19.92 s it still lives, and 0.2 s more takes it past 20.
TEST_F(PickUpTest, LifeOf20ShowsItsCountdownAndExpires) {
    ShipWithRig();
    auto p = MakePickUp(BonusType::Speed, 20, {50, 0, 0});
    Frames(1);
    EXPECT_EQ(p.countdown->GetText(), "20s");
    EXPECT_NEAR(p.life->FillAmount(), 1, 0.01f);
    engine->RunFor(10);
    EXPECT_EQ(p.countdown->GetText(), "10s");
    EXPECT_NEAR(p.life->FillAmount(), 0.5f, 0.01f);
    engine->RunFor(9.9f);
    EXPECT_TRUE(p.Alive());
    engine->RunFor(0.2f);
    EXPECT_FALSE(p.Alive()) << "nobody took it";
}

// Two tickets are held, with which a pick-up that expires would swap the advert button for the
// ticket or the choice one; at life 0 the advert button has to stay.
TEST_F(PickUpTest, PickUpThatNeverExpiresHidesItsLifeAndKeepsItsButtons) {
    ShipWithRig();
    Tickets::SetValue(2);
    auto p = MakePickUp(BonusType::Speed, 0);
    engine->RunFor(60);
    EXPECT_TRUE(p.Alive());
    EXPECT_FALSE(p.lifeParent->ActiveSelf());
    EXPECT_TRUE(p.advert->Object().ActiveSelf()) << "as authored";
    EXPECT_FALSE(p.ticket->Object().ActiveSelf());
    EXPECT_FALSE(p.choice->Object().ActiveSelf());
}

// Without a ticket both branches show the advert button. With one, the branch decides: control
// shows the choice button, only tickets shows the ticket button. Each case has exactly one button
// on.
TEST_F(PickUpTest, ButtonFollowsTicketsHeldAndTheBranch) {
    struct Case {
        const char* name;
        bool onlyTickets;
        int tickets;
        bool advert, ticket, choice;
    };
    const Case cases[] = {
        {"no tickets, control", false, 0, true, false, false},
        {"no tickets, only tickets", true, 0, true, false, false},
        {"a ticket, control", false, 1, false, false, true},
        {"a ticket, only tickets", true, 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PublisherServices::Options options;
        options.onlyTicketsOverride = c.onlyTickets;
        Start(options);
        Where(1, 1);
        ShipWithRig();
        Tickets::SetValue(c.tickets);
        auto p = MakePickUp(BonusType::Income, 30);
        Frames(1);
        EXPECT_EQ(p.advert->Object().ActiveSelf(), c.advert);
        EXPECT_EQ(p.ticket->Object().ActiveSelf(), c.ticket);
        EXPECT_EQ(p.choice->Object().ActiveSelf(), c.choice);
        TearDown();
    }
}

// The reach is 5 x 1.2 = 6, measured over x and z. 5.9 is inside, also from 40 up, and 6.1 is
// outside. At (4.3, 4.3) each axis is below 6 but the distance is about 6.08, so comparing axis by
// axis would give the wrong answer.
TEST_F(PickUpTest, OfferShowsWithinRadiusTimesShipFactorWhateverTheHeight) {
    ShipWithRig();
    auto& holder = engine->CreateObject("ShipRadius", nullptr, false);
    SetField(holder.AddComponent<ShipRadius>(), "_multiplier", 1.2f);
    engine->FinishBuild(holder);
    struct Case {
        platform::Vec3 at;
        bool offered;
    };
    for (const Case& c : {Case{{5.9f, 0, 0}, true}, Case{{0, 40, 5.9f}, true},
                          Case{{6.1f, 0, 0}, false}, Case{{4.3f, 0, 4.3f}, false}}) {
        auto p = MakePickUp(BonusType::Speed, 30, c.at, 5);
        Frames(1);
        EXPECT_EQ(p.pickUp->Offered(), c.offered) << c.at.x << ", " << c.at.y << ", " << c.at.z;
        engine->DestroyImmediate(p.pickUp->Object());
    }
}

// With an advert ready the press pays at once, as the publisher completes adverts immediately
// here, and uses up the pick-up. Without one nothing starts, nothing is reported and the pick-up
// stays.
TEST_F(PickUpTest, AdvertStartsTheBonusAndReportsOnlyWhenAnAdvertIsReady) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "advert ready" : "no advert");
        platform::PublisherServices::Options options;
        options.adsEnabled = ready;
        Start(options);
        Where(1, 2);
        ShipWithRig();
        auto speed = MakeBonus<BonusSpeed>(30);
        auto p = MakePickUp(BonusType::Speed, 30);
        Frames(1);
        p.advert->Press();
        Frames(1);
        EXPECT_EQ(speed.bonus->Active(), ready);
        EXPECT_EQ(p.Alive(), !ready);
        EXPECT_EQ(Sent("Bonus_ActivatedForReward:World_1:Level_2:Speed"), ready);
        EXPECT_EQ(Sent("Bonus_ActivatedForReward"), ready);
        TearDown();
    }
}

TEST_F(PickUpTest, AdvertSkippedInTheWindowGivesNothing) {
    platform::PublisherServices::Options options;
    // Keeps the advert open after Activate, so that the test can end it both ways: skipped through
    // FinishAdvert(false), then left to run to its end.
    options.completeAdvertsAtOnce = false;
    Start(options);
    Where(1, 1);
    ShipWithRig();
    auto income = MakeBonus<BonusIncome>(30);
    auto p = MakePickUp(BonusType::Income, 30);
    Frames(1);
    p.pickUp->Activate();
    ASSERT_TRUE(publisher->IsShowingAdvert());
    EXPECT_EQ(engine->GetTime().TimeScale(), 0) << "the game stands still under the card";
    publisher->FinishAdvert(false);
    EXPECT_EQ(engine->GetTime().TimeScale(), 1);
    Frames(1);
    EXPECT_FALSE(income.bonus->Active());
    EXPECT_TRUE(p.Alive());

    p.pickUp->Activate();
    engine->RunFor(2); // game time stands still: the card runs on real time
    EXPECT_TRUE(publisher->IsShowingAdvert());
    // At most 240 frames, 4 s at 60 a second: a card that never closes then fails the checks below
    // instead of hanging the test.
    for (int i = 0; i < 4 * 60 && publisher->IsShowingAdvert(); ++i)
        Frames(1);
    Frames(1);
    EXPECT_TRUE(income.bonus->Active()) << "watched to the end";
    EXPECT_FALSE(p.Alive());
}

// 30 s less 5 leaves 25, and the ticket adds the full 30: 55. One of the three tickets is spent.
// Both rounds expect the same effect and differ only in the event's name.
TEST_F(PickUpTest, TicketPaysOneAddsTheDurationAndReportsByKind) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial pick-up" : "plain pick-up");
        SetUp();
        ShipWithRig();
        Tickets::SetValue(3);
        auto income = MakeBonus<BonusIncome>(30);
        income.bonus->Activate();
        engine->RunFor(5);
        auto p = MakePickUp(BonusType::Income, 30);
        p.pickUp->SetTutorial(tutorial);
        Frames(1);
        p.pickUp->ActivateForTicket();
        EXPECT_EQ(Tickets::Value(), 2);
        EXPECT_NEAR(income.bonus->TimeRemaining(), 55, 0.1f) << "added to the running bonus";
        const std::string event =
            tutorial ? "Bonus_Tutorial_ActivatedForTicket" : "Bonus_ActivatedForTicket";
        EXPECT_TRUE(Sent(event + ":World_1:Level_1:Income"));
        // Also makes sure that the list is not empty before back() is read. The short event has to
        // be the last one, after anything the activation itself sends.
        ASSERT_TRUE(Sent(event));
        EXPECT_EQ(sink->events.back().parameters,
                  (std::vector<platform::AnalyticsValue>{Str("Bonus", "Income"), Int("World", 1),
                                                         Int("Level", 1)}));
        Frames(1);
        EXPECT_FALSE(p.Alive());
        TearDown();
    }
}

TEST_F(PickUpTest, TicketWithAnEmptyWalletOpensTheTicketsPanelAndSpendsNothing) {
    ShipWithRig();
    InAppsPanel& panel = TicketsPanel();
    ASSERT_FALSE(panel.IsOpen());
    auto speed = MakeBonus<BonusSpeed>(30);
    auto p = MakePickUp(BonusType::Speed, 30);
    Frames(1);
    p.pickUp->ActivateForTicket();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(Sent("InAppsPanel_Open"));
    // The count must stay at 0 and not fall to -1, and the pick-up is kept, so it can still be
    // taken later.
    EXPECT_EQ(Tickets::Value(), 0);
    EXPECT_FALSE(speed.bonus->Active());
    Frames(1);
    EXPECT_TRUE(p.Alive());
}

// The offer is five times the next price. At placing that is 5 x 200 = 1000, shown with a dot for
// the thousands; after the purchase it is 5 x 900 = 4500, yet the pick-up pays the 1000 it showed.
TEST_F(PickUpTest, CurrencyPickUpPaysTheSumFixedWhenPlaced) {
    ShipWithRig();
    std::vector<std::unique_ptr<UpgradeParameterF>> upgrades;
    auto upgrade = std::make_unique<UpgradeParameterF>();
    SetField(*upgrade, "_id", std::string("A"));
    upgrade->Initialize(
        *store, {UpgradeParameter("1", 0), UpgradeParameter("2", 200), UpgradeParameter("3", 900)});
    UpgradeParameterF* a = upgrade.get();
    auto currency = MakeBonus<BonusCurrency>(0, 0, [&](BonusCurrency& b) {
        SetField(b, "_upgradeParameters", std::vector<UpgradeParameterF*>{a});
    });
    auto p = MakePickUp<BonusGameObjectCurrency>(BonusType::Currency, 30);
    Frames(1);
    EXPECT_EQ(p.sum->GetText(), "+1.000$");
    Currency::SetValue(200);
    a->Buy(); // the next price is now 900
    ASSERT_EQ(currency.bonus->GetCurrencyAmount(), 4500);
    // Read after the purchase, so the difference below is the pick-up's payment alone.
    const int before = Currency::Value();
    Tickets::SetValue(1);
    p.pickUp->ActivateForTicket();
    EXPECT_EQ(Currency::Value(), before + 1000);
}

class SpawnerTest : public PickUpTest {
protected:
    // One spawner with a point for each entry of needLevels, 10 units apart on x. The first
    // pick-up comes after the start delay plus one interval drawn between the two limits.
    BonusSpawner& Spawner(std::vector<int> needLevels, float startDelay, float minInterval,
                          float maxInterval) {
        auto& root = engine->CreateObject("Spawner", nullptr, false);
        for (size_t i = 0; i < needLevels.size(); ++i) {
            auto& point = engine->CreateObject("Point" + std::to_string(i), &root, false);
            point.GetTransform().SetPosition({float(i) * 10, 0, 0});
            SetField(point.AddComponent<BonusSpawnerPoint>(), "_needLevel", needLevels[i]);
        }
        auto& spawner = root.AddComponent<BonusSpawner>();
        // The content is written and loaded once and shared by later rounds of a test. The life of
        // 1000 s keeps a spawned pick-up from expiring before the test looks for it.
        if (!_db) {
            _content.Write("prefabs/pick_up.json", R"({"name": "PickUp", "components": [
                {"type": "BonusGameObject", "fields": {"_destroyDelay": 1000}}]})");
            _db = std::make_unique<platform::AssetDatabase>(_content.Root());
            EXPECT_TRUE(_db->LoadAll());
        }
        SetField(spawner, "_bonusPrefabs",
                 std::vector<platform::Template*>{_db->FindTemplate("pick_up")});
        SetField(spawner, "_startDelay", startDelay);
        SetField(spawner, "_minInterval", minInterval);
        SetField(spawner, "_maxInterval", maxInterval);
        engine->FinishBuild(root);
        return spawner;
    }
    // Has to stay above _db: members are destroyed in reverse order, so the database goes first
    // and the content it was loaded from after it.
    contenttest::TempContent _content;
    std::unique_ptr<platform::AssetDatabase> _db;
};

// 10 s of start delay plus an interval of 30 to 60 gives 40 to 70 s; the extra 0.1 on the upper
// limit allows for time moving in whole frames.
TEST_F(SpawnerTest, FirstPickUpComesBetween40And70Seconds) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SetUp();
        // Fixed seeds make each round repeatable, and five of them sample the range.
        engine->GetRandom().SetSeed(seed);
        Spawner({1}, 10, 30, 60);
        // -1 means none seen. The loop gives up after 80 s of frames, and the -1 then fails the
        // lower limit.
        float first = -1;
        for (int frame = 0; frame < 80 * 60 && first < 0; ++frame) {
            Frames(1);
            if (!BonusGameObject::All().empty()) first = engine->GetTime().GameTime();
        }
        EXPECT_GE(first, 40.0f) << seed;
        EXPECT_LE(first, 70.1f) << seed;
        TearDown();
    }
}

// The spawner's only point needs level 3, so on levels 1 and 2 a spawn finds no place and must
// make nothing; level 3 itself is enough.
TEST_F(SpawnerTest, PointNeedingLevel3IsNeverUsedOnLevels1And2) {
    for (int level : {1, 2, 3}) {
        SetUp();
        AddControllers(1, level);
        BonusSpawner& spawner = Spawner({3}, 0, 1, 1);
        Frames(1);
        for (int i = 0; i < 20; ++i)
            spawner.SpawnBonus();
        Frames(1);
        EXPECT_EQ(BonusGameObject::All().empty(), level < 3) << "level " << level;
        TearDown();
    }
}

} // namespace
} // namespace game::testing
