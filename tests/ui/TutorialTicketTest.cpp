// The tickets lesson: tickets hidden until the tickets quest starts it, the hands at the HUD
// button and at the free-ticket slot, the bonus pick-up dropped beside the ship in its battle
// area once the free ticket is claimed, and nothing dropped when the lesson is not running.
#include "quests/QuestFixture.h"

#include "bonuses/BonusGameObject.h"
#include "bonuses/BonusTypes.h"
#include "economy/Tickets.h"
#include "economy/TicketsText.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/LocalHttpServer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/QuestTicket.h"
#include "ui/InAppSlotFreeTicket.h"
#include "ui/InAppsPanel.h"
#include "ui/TutorialTicket.h"
#include "ui/UiTypes.h"

#include <chrono>
#include <thread>

namespace game::testing {
namespace {

using testing_http::LocalHttpServer;

// A test makes the quest and its handler, builds the scene part with Lesson, adds a ship and
// battle areas, and then activates the quest. Lesson fills most of the pointers below, so helpers
// such as ClaimFreeTicket and CounterShown work only after it. The URL given to Lesson decides
// whether the slot gets the internet time or stays offline.
class TutorialTicketTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        auto& registry = platform::TypeRegistry::Get();
        // The types must be registered before the templates below are made, because the JSON
        // refers to BonusGameObject by its name.
        registry.Include(&RegisterBonusesTypes);
        registry.Include(&RegisterUiTypes);
        // The slot asks its time source over HTTP, so the engine needs a client even when the
        // server is a local one.
        engine->AddModule<platform::CurlHttpClient>(0.5);
        bonus = &Template(R"({"name": "Bonus", "components": [{"type": "BonusGameObject"}]})");
        hint = &Template(R"({"name": "Hint"})");
    }

    /// The main scene's part of the lesson: the HUD's tickets group (button and counter), the
    /// tickets panel with its slot asking `url`, the two hands and the lesson itself.
    TutorialTicket& Lesson(const std::string& url, QuestBase* quest) {
        // Builds the panel first and the lesson last, since the lesson refers to the panel, the
        // button and the slot. Finishing the lesson already has effects: the tickets are hidden by
        // then, or the lesson runs at once if its quest was restored.
        group = &engine->CreateObject("Tickets");
        hudButton = &engine->CreateObject("ShopButton", group);
        // Left unfinished until it has both the label and TicketsText, so that the counter starts
        // with its text component in place.
        auto& counter = engine->CreateObject("Label", group, false);
        counter.AddComponent<platform::Text>();
        counter.AddComponent<TicketsText>();
        engine->FinishBuild(counter);

        panelObject = &engine->CreateObject("TicketsPanel", nullptr, false);
        panel = &panelObject->AddComponent<InAppsPanel>();
        // Ties the panel to the HUD button: while that button is hidden the panel must not open.
        SetField(*panel, "_button", platform::ObjectRef<platform::SceneObject>(hudButton));
        auto& slotObject = engine->CreateObject("Slot", panelObject, false);
        claim =
            &engine->CreateObject("Button", &slotObject, false).AddComponent<platform::Button>();
        slot = &slotObject.AddComponent<InAppSlotFreeTicket>();
        SetField(*slot, "_timeSource", url);
        SetField(*slot, "_button", platform::ObjectRef<platform::Button>(claim));
        // Finishes the panel with the slot and the claim button beneath it, after the slot has its
        // URL and button.
        engine->FinishBuild(*panelObject);

        auto& o = engine->CreateObject("Lesson", nullptr, false);
        pointerShop = &engine->CreateObject("PointerShop", &o, false);
        pointerSlot = &engine->CreateObject("PointerSlot", &o, false);
        auto& lesson = o.AddComponent<TutorialTicket>();
        using Ref = platform::ObjectRef<platform::SceneObject>;
        SetField(lesson, "_shopPanel", Ref(panelObject));
        SetField(lesson, "_shopButton", Ref(hudButton));
        SetField(lesson, "_slot", platform::ObjectRef<InAppSlotFreeTicket>(slot));
        SetField(lesson, "_pointerShop", Ref(pointerShop));
        SetField(lesson, "_pointerSlot", Ref(pointerSlot));
        SetField(lesson, "_bonus", bonus);
        SetField(lesson, "_bonusHint", hint);
        // The drop test measures against this same 6, so the two have to be changed together.
        SetField(lesson, "_bonusSpawnRaidus", 6.0f);
        // Links the lesson to the quest whose activation starts it; the handler must be given the
        // same quest.
        SetField(lesson, "_questTutorialTicket", quest);
        engine->FinishBuild(o);
        return lesson;
    }

    bool CounterShown() const { return group->ActiveSelf(); }

    /// Opens the panel through the HUD button's path and claims the free ticket once the
    /// internet time has come (real time: the answer comes from the local server).
    void ClaimFreeTicket() {
        panel->Open();
        // The limit is five seconds of real time, not of game time, so a server that does not
        // answer ends in a failed check and not in an endless loop.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!slot->CanClaim() && std::chrono::steady_clock::now() < end) {
            engine->Frame(1.0f / 60);
            // Frames here run much faster than real time; the short sleep gives the server's
            // answer a chance to arrive between them.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call would still run.
        ASSERT_TRUE(slot->CanClaim());
        claim->Press();
        engine->Frame(1.0f / 60);
    }

    // Searches the whole engine by component. The template made in SetUp is not counted, since a
    // test without a drop expects an empty list.
    std::vector<BonusGameObject*> Drops() const {
        return engine->FindObjectsOfType<BonusGameObject>();
    }

    platform::Template* bonus = nullptr;
    platform::Template* hint = nullptr;
    platform::SceneObject* group = nullptr;
    platform::SceneObject* hudButton = nullptr;
    platform::SceneObject* panelObject = nullptr;
    platform::SceneObject* pointerShop = nullptr;
    platform::SceneObject* pointerSlot = nullptr;
    InAppsPanel* panel = nullptr;
    InAppSlotFreeTicket* slot = nullptr;
    platform::Button* claim = nullptr;
};

TEST_F(TutorialTicketTest, RevealsTheTicketsThenPointsAtTheButtonAndAtTheSlot) {
    LocalHttpServer server({.status = 200, .date = "Thu, 24 Dec 2026 06:00:00 GMT"});
    auto& quest = MakeQuest<QuestTicket>("Ticket");
    QuestHandler& handler = Handler(List({&quest}));
    TutorialTicket& lesson = Lesson(server.Url(), &quest);
    Ship({});
    OneArea();
    // Building the lesson is what hides the tickets: the group and button were created visible and
    // no quest is active yet.
    EXPECT_FALSE(hudButton->ActiveSelf());
    EXPECT_FALSE(CounterShown());
    EXPECT_FALSE(panel->Active()) << "the panel cannot open while its button is hidden";

    handler.ActivateQuest(quest);
    EXPECT_TRUE(lesson.IsActive());
    EXPECT_TRUE(hudButton->ActiveSelf());
    EXPECT_TRUE(CounterShown());
    // Activation reveals the button and counter at once, but the hands are checked only after a
    // frame has run.
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(pointerShop->ActiveSelf());
    EXPECT_FALSE(pointerSlot->ActiveSelf());
    // The value is optional, and the fallback is chosen so that an unset one fails the check: true
    // where false is expected here, false where true is expected below.
    EXPECT_FALSE(BonusGameObject::BonusPointerActive().value_or(true)) << "not during the lesson";

    panel->Open();
    engine->Frame(1.0f / 60);
    EXPECT_FALSE(pointerShop->ActiveSelf());
    EXPECT_TRUE(pointerSlot->ActiveSelf());

    // The panel is already open, so the helper's own Open has to be harmless the second time.
    ClaimFreeTicket();
    EXPECT_FALSE(lesson.IsActive());
    EXPECT_FALSE(pointerShop->ActiveSelf());
    EXPECT_FALSE(pointerSlot->ActiveSelf());
    EXPECT_EQ(store->GetInt("TutorialTicket", 0), 1);
    EXPECT_TRUE(BonusGameObject::BonusPointerActive().value_or(false))
        << "pick-ups point at their ticket button until the ticket is spent";
    SpendTicket();
    EXPECT_FALSE(BonusGameObject::BonusPointerActive().value_or(true));
}

TEST_F(TutorialTicketTest, TheClaimDropsAPickUpBesideTheShipInItsBattleArea) {
    LocalHttpServer server({.status = 200, .date = "Thu, 24 Dec 2026 06:00:00 GMT"});
    auto& quest = MakeQuest<QuestTicket>("Ticket");
    QuestHandler& handler = Handler(List({&quest}));
    Lesson(server.Url(), &quest);
    PlayerController& ship = Ship({});
    // With the ship at the origin, the position of the drop is also its offset from the ship,
    // which the distance checks below rely on.
    ship.GetTransform().SetPosition({0, 0, 0});
    // The ship's area is a strip along x; only the points around it on that strip qualify.
    Areas({{{{0, 0, 0}, {40, 20, 6}}}});
    handler.ActivateQuest(quest);
    ClaimFreeTicket();

    const std::vector<BonusGameObject*> drops = Drops();
    // Has to be an ASSERT because the lines below index the first element.
    ASSERT_EQ(drops.size(), 1u);
    const platform::Vec3 p = drops[0]->GetTransform().Position();
    // Only the ground plane counts, so y is left out; the extra 0.001 absorbs rounding.
    EXPECT_LE(std::hypot(p.x, p.z), 6.001f) << "within the spawn radius";
    // The area is 6 deep in z and centred on the ship, which leaves 3 to each side. A point 6
    // straight along z would be within the radius but outside the area, while one 6 along x is
    // inside both.
    EXPECT_LE(std::abs(p.z), 3.0f) << "inside the ship's battle area";
    EXPECT_TRUE(drops[0]->TicketPointer());
    EXPECT_TRUE(drops[0]->Tutorial());
    EXPECT_NE(drops[0]->Object().GetTransform().Find("Hint"), nullptr);
}

TEST_F(TutorialTicketTest, NoDropWhenTheLessonIsNotRunning) {
    LocalHttpServer server({.status = 200, .date = "Thu, 24 Dec 2026 06:00:00 GMT"});
    struct Case {
        const char* name;
        bool givenBefore;
    };
    for (const Case c : {Case{"the lesson was given before", true},
                         Case{"the tickets quest has not started it", false}}) {
        SCOPED_TRACE(c.name);
        // The fixture has already been set up once before the loop, so each case closes that state
        // before it opens a fresh one. The server is outside the loop and serves both cases.
        TearDown();
        SetUp();
        if (c.givenBefore) store->SetInt("TutorialTicket", 1);
        auto& quest = MakeQuest<QuestTicket>("Ticket");
        Handler(List({&quest}));
        TutorialTicket& lesson = Lesson(server.Url(), &quest);
        Ship({});
        OneArea();
        // A lesson given earlier leaves the tickets visible from the start; one still to come
        // keeps them hidden.
        EXPECT_EQ(hudButton->ActiveSelf(), c.givenBefore);
        if (c.givenBefore) {
            lesson.Activate();
            EXPECT_FALSE(lesson.IsActive()) << "a given lesson never runs again";
        }
        group->SetActive(true); // so that the panel can open
        hudButton->SetActive(true);
        ClaimFreeTicket();
        EXPECT_TRUE(Drops().empty());
        // The key is compared with its state before the claim: in the second case an ordinary
        // claim must not mark a lesson as given that never ran.
        EXPECT_EQ(store->HasKey("TutorialTicket"), c.givenBefore);
    }
}

TEST_F(TutorialTicketTest, OfflineTheOpenPanelGivesTheLessonsOwnTicketOnce) {
    // Nothing listens on port 1: every time request fails at once, as without a network.
    auto& quest = MakeQuest<QuestTicket>("Ticket");
    QuestHandler& handler = Handler(List({&quest}));
    TutorialTicket& lesson = Lesson("http://127.0.0.1:1/", &quest);
    // Set explicitly so that the frame counts below fall clearly on either side of it.
    SetField(lesson, "_offlineTicketDelay", 2.0f);
    Ship({});
    OneArea();
    handler.ActivateQuest(quest);
    // Turns seconds into whole frames of 1/60: 1.5 gives 90 frames and 5 gives 300. No sleep is
    // needed, as nothing here waits for an answer.
    auto frames = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine->Frame(1.0f / 60);
    };
    // Longer than the delay on purpose: if the wait were counted while the panel is shut, the
    // ticket would already be there.
    frames(5);
    EXPECT_EQ(Tickets::Value(), 0) << "no gift while the panel is shut";

    panel->Open();
    frames(1.5f);
    EXPECT_EQ(Tickets::Value(), 0) << "not before the delay";
    EXPECT_FALSE(slot->TimeReceived());
    // Together with the 1.5 seconds before, the panel has now been open for 2.5 seconds, which is
    // past the delay of 2.
    frames(1);
    EXPECT_EQ(Tickets::Value(), 1);
    EXPECT_FALSE(lesson.IsActive());
    EXPECT_EQ(store->GetInt("TutorialTicket", 0), 1);
    EXPECT_EQ(Drops().size(), 1u) << "the pick-up to spend it on lands as after a claim";
    EXPECT_TRUE(store->GetString(InAppSlotFreeTicket::LastClaimKey, "").empty())
        << "the free ticket's own period is not started";

    // Both more time in the open panel and a reopening are tried, since either could start the
    // delay afresh.
    frames(5);
    panel->Close();
    panel->Open();
    frames(5);
    EXPECT_EQ(Tickets::Value(), 1) << "given once";
    SpendTicket();
    EXPECT_EQ(quest.CurrentAmount(), 1) << "the tickets quest can be completed offline";
}

TEST_F(TutorialTicketTest, OnlineTheLessonWaitsForTheFreeTicket) {
    LocalHttpServer server({.status = 200, .date = "Thu, 24 Dec 2026 06:00:00 GMT"});
    auto& quest = MakeQuest<QuestTicket>("Ticket");
    QuestHandler& handler = Handler(List({&quest}));
    TutorialTicket& lesson = Lesson(server.Url(), &quest);
    // Short, so that the 120 frames after the answer, two seconds of game time, are four times the
    // delay. A gift that ignored the received time would show up by then.
    SetField(lesson, "_offlineTicketDelay", 0.5f);
    Ship({});
    OneArea();
    handler.ActivateQuest(quest);
    panel->Open();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!slot->TimeReceived() && std::chrono::steady_clock::now() < end) {
        engine->Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(slot->TimeReceived());
    for (int i = 0; i < 120; ++i)
        engine->Frame(1.0f / 60);
    EXPECT_EQ(Tickets::Value(), 0) << "a claimable free ticket is the lesson's way";
    EXPECT_TRUE(lesson.IsActive());
}

TEST_F(TutorialTicketTest, ARestoredTicketsQuestRestartsTheLesson) {
    LocalHttpServer server({.status = 200, .date = "Thu, 24 Dec 2026 06:00:00 GMT"});
    auto& quest = MakeQuest<QuestTicket>("Ticket");
    // Must be stored before the handler is made, because the handler restores the current quest
    // from it.
    store->SetString("CurrentQuest", "Ticket");
    Handler(List({&quest})); // restores the quest before the lesson exists
    TutorialTicket& lesson = Lesson(server.Url(), &quest);
    // The lesson did not exist when the quest became active, so it cannot depend on being told of
    // the start; it has to find the running quest while it is being built. No frame and no
    // ActivateQuest call comes in between.
    EXPECT_TRUE(lesson.IsActive());
    EXPECT_TRUE(hudButton->ActiveSelf());
}

} // namespace
} // namespace game::testing
