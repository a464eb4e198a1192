// The free-ticket slot against a local HTTP server: a good Date makes a ticket claimable (first
// start) or counts down from the stored claim (a claim stores the answer's time plus the seconds
// since it came, however long it took to come); a wrong Date, no Date, an error status, a
// refused connection and a server that never answers leave it on "no internet" while the frame
// loop runs on and it asks again every second. Answers to requests from before a claim or a
// closing are dropped, a clock that once ran far ahead locks the slot for one period at most,
// and a body that trickles after the head does not delay the time. Also one ticket for two
// quick taps, and the hh:mm:ss text.
#include "ui/InAppSlotFreeTicket.h"

#include "economy/Tickets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/LocalHttpServer.h"
#include "platform/store/ScratchFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EconomyFixture.h"
#include "ui/InAppsPanel.h"
#include "ui/UiTypes.h"

#include <chrono>
#include <thread>

namespace game::testing {
namespace {

using testing_http::LocalHttpServer;

constexpr const char* ServerDate = "Thu, 24 Dec 2026 06:00:00 GMT";
constexpr int64_t ServerSeconds = 1798092000;

class FreeTicketTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        platform::TypeRegistry::Get().Include(&RegisterUiTypes);
        http = &engine->AddModule<platform::CurlHttpClient>(httpTimeout);
    }

    /// The tickets panel, open, with its slot asking `url` for the time.
    InAppSlotFreeTicket& Slot(const std::string& url, int hours = 4) {
        auto& hudButton = engine->CreateObject("TicketsButton");
        auto& root = engine->CreateObject("TicketsPanel", nullptr, false);
        panel = &root.AddComponent<InAppsPanel>();
        SetField(*panel, "_button", platform::ObjectRef<platform::SceneObject>(&hudButton));
        SetField(*panel, "_hideWhenCreated", false);
        auto& slotObject = engine->CreateObject("Slot", &root, false);
        auto label = [&](const char* name) {
            return &engine->CreateObject(name, &slotObject, false).AddComponent<platform::Text>();
        };
        timer = label("Timer");
        claim = label("Claim");
        noInternet = label("NoInternet");
        button =
            &engine->CreateObject("Button", &slotObject, false).AddComponent<platform::Button>();
        auto& slot = slotObject.AddComponent<InAppSlotFreeTicket>();
        SetField(slot, "_hours", hours);
        SetField(slot, "_timeSource", url);
        SetField(slot, "_textTimer", platform::ObjectRef<platform::Text>(timer));
        SetField(slot, "_textClaim", platform::ObjectRef<platform::Text>(claim));
        SetField(slot, "_noInternet", platform::ObjectRef<platform::Text>(noInternet));
        SetField(slot, "_button", platform::ObjectRef<platform::Button>(button));
        engine->FinishBuild(root);
        return slot;
    }

    /// Runs frames of 1/60 s for `wallSeconds` of wall time (the answers come in real time).
    int RunWall(double wallSeconds, const std::function<bool()>& done = {}) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(wallSeconds));
        int frames = 0;
        while (std::chrono::steady_clock::now() < end) {
            engine->Frame(1.0f / 60.0f);
            ++frames;
            if (done && done()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return frames;
    }

    double httpTimeout = 0.5; // seconds the client waits for an answer
    platform::CurlHttpClient* http = nullptr;
    InAppsPanel* panel = nullptr;
    platform::Text* timer = nullptr;
    platform::Text* claim = nullptr;
    platform::Text* noInternet = nullptr;
    platform::Button* button = nullptr;
};

TEST_F(FreeTicketTest, FirstStartMakesATicketClaimableAsSoonAsTheTimeArrives) {
    LocalHttpServer server({.status = 200, .date = ServerDate});
    InAppSlotFreeTicket& slot = Slot(server.Url());
    EXPECT_TRUE(noInternet->Object().ActiveSelf());
    RunWall(5, [&] { return slot.TimeReceived(); });
    ASSERT_TRUE(slot.TimeReceived());
    EXPECT_EQ(slot.CurrentTime(), ServerSeconds);
    EXPECT_LE(slot.RemainingTime(), 0);
    engine->Frame(1.0f / 60.0f);
    EXPECT_TRUE(claim->Object().ActiveSelf());
    EXPECT_FALSE(timer->Object().ActiveSelf());
    EXPECT_FALSE(noInternet->Object().ActiveSelf());
}

TEST_F(FreeTicketTest, ClaimStoresTheTimePlusWholeSecondsOpenAndTwoTapsGiveOneTicket) {
    LocalHttpServer server({.status = 200, .date = ServerDate});
    InAppSlotFreeTicket& slot = Slot(server.Url(), 4);
    int activations = 0;
    auto subscription = slot.Activated.Subscribe([&] { ++activations; });
    RunWall(5, [&] { return slot.TimeReceived(); });
    ASSERT_TRUE(slot.TimeReceived());
    // 2.5 s more of the panel open before the tap.
    for (int i = 0; i < 150; ++i)
        engine->Frame(1.0f / 60.0f);
    const int before = static_cast<int>(sink->events.size());
    button->Press();
    button->Press();
    EXPECT_EQ(Tickets::Value(), 1);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(slot.RemainingTime(), 4 * 3600);
    const int64_t stored = std::stoll(store->GetString(InAppSlotFreeTicket::LastClaimKey, ""));
    EXPECT_GE(stored, ServerSeconds + 2);
    EXPECT_LE(stored, ServerSeconds + 8);
    std::vector<std::string> names;
    for (size_t i = before; i < sink->events.size(); ++i)
        names.push_back(sink->events[i].name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"InAppFreeTicket_Claimed", "InAppFreeTicket_Claimed"}));
    engine->Frame(1.0f / 60.0f);
    EXPECT_TRUE(timer->Object().ActiveSelf());
    EXPECT_EQ(timer->GetText(), "03:59:59");

    // Reopening asks again and counts from the stored claim.
    panel->Close();
    engine->Frame(1.0f / 60.0f);
    panel->Open();
    EXPECT_FALSE(slot.TimeReceived());
    button->Press();
    EXPECT_EQ(Tickets::Value(), 1) << "blocked until the time arrives";
    RunWall(5, [&] { return slot.TimeReceived(); });
    ASSERT_TRUE(slot.TimeReceived());
    // The server's clock stood still, so the stored claim lies ahead of it: it counts as made
    // now, and the wait is one period, not more.
    EXPECT_NEAR(slot.RemainingTime(), 4 * 3600, 0.1);
    EXPECT_EQ(store->GetString(InAppSlotFreeTicket::LastClaimKey, ""),
              std::to_string(ServerSeconds));
}

TEST_F(FreeTicketTest, ClaimAfterASlowAnswerStoresTheAnswersTimeNotTheWaitOnTop) {
    // The first three asks time out: the time comes about 3 s after the panel opened.
    LocalHttpServer server({.status = 200, .date = ServerDate, .holdFirst = 3});
    InAppSlotFreeTicket& slot = Slot(server.Url(), 4);
    RunWall(8, [&] { return slot.TimeReceived(); });
    ASSERT_TRUE(slot.TimeReceived());
    ASSERT_GE(server.Requests(), 4);
    button->Press();
    EXPECT_EQ(Tickets::Value(), 1);
    EXPECT_EQ(store->GetString(InAppSlotFreeTicket::LastClaimKey, ""),
              std::to_string(ServerSeconds));
    engine.reset(); // drops the transfers in flight before the server goes
}

TEST_F(FreeTicketTest, StoredClaimAnHourAgoCountsDownThreeHours) {
    store->SetString(InAppSlotFreeTicket::LastClaimKey, std::to_string(ServerSeconds - 3600));
    LocalHttpServer server({.status = 200, .date = ServerDate});
    InAppSlotFreeTicket& slot = Slot(server.Url(), 4);
    RunWall(5, [&] { return slot.TimeReceived(); });
    ASSERT_TRUE(slot.TimeReceived());
    EXPECT_NEAR(slot.RemainingTime(), 3 * 3600, 0.1);
    button->Press();
    EXPECT_EQ(Tickets::Value(), 0);
}

TEST_F(FreeTicketTest, WithoutAUsableTimeTheSlotShowsNoInternetAndAsksEverySecond) {
    struct Case {
        const char* name;
        std::optional<LocalHttpServer::Reply> reply; // none: a refused connection
    };
    const Case cases[] = {
        {"a Date in a wrong format",
         LocalHttpServer::Reply{.status = 200, .date = "2026-12-24T06:00:00Z"}},
        {"no Date", LocalHttpServer::Reply{.status = 200, .date = std::nullopt}},
        {"a server error", LocalHttpServer::Reply{.status = 500, .date = ServerDate}},
        {"a refused connection", std::nullopt},
        {"a server that never answers",
         LocalHttpServer::Reply{.status = 200, .date = ServerDate, .answer = false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::optional<LocalHttpServer> server;
        if (c.reply) server.emplace(*c.reply);
        InAppSlotFreeTicket& slot = Slot(server ? server->Url() : LocalHttpServer::RefusingUrl());
        const auto started = std::chrono::steady_clock::now();
        const int frames = RunWall(3.2);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_GT(frames, 60) << "the frame loop never waits for the network";
        EXPECT_LT(wall, 6);
        EXPECT_FALSE(slot.TimeReceived());
        EXPECT_TRUE(noInternet->Object().ActiveSelf());
        EXPECT_FALSE(timer->Object().ActiveSelf());
        EXPECT_FALSE(claim->Object().ActiveSelf());
        button->Press();
        EXPECT_EQ(Tickets::Value(), 0);
        if (server) {
            EXPECT_GE(server->Requests(), 2) << "asked again";
        }
        engine.reset(); // drops the transfers in flight before the server goes
        TearDown();
    }
}

/// Requests wait long enough for the test to answer them when it chooses.
class PatientFreeTicketTest : public FreeTicketTest {
protected:
    PatientFreeTicketTest() { httpTimeout = 30; }
};

TEST_F(PatientFreeTicketTest, AnswersToRequestsSentBeforeAClaimOrAClosingAreDropped) {
    // Every request is held; the test decides when, and how many, the server answers.
    LocalHttpServer server({.status = 200, .date = ServerDate, .holdFirst = 1000});
    InAppSlotFreeTicket& slot = Slot(server.Url(), 4);
    auto requestsReach = [&](int n) {
        RunWall(5, [&] { return server.Requests() >= n; });
        ASSERT_GE(server.Requests(), n);
    };

    // Answers that come while the panel is closed do not count for its next opening.
    requestsReach(2);
    panel->Close();
    RunWall(0.5); // any request still on its way reaches the server
    server.AnswerHeld();
    RunWall(0.5);
    panel->Open();
    engine->Frame(1.0f / 60.0f);
    EXPECT_FALSE(slot.TimeReceived());
    EXPECT_TRUE(noInternet->Object().ActiveSelf());

    // One answer gives the time; two more requests sent before the claim are still out.
    const int opened = server.Requests();
    requestsReach(opened + 3);
    server.AnswerHeld(1);
    RunWall(3, [&] { return slot.TimeReceived(); });
    ASSERT_TRUE(slot.TimeReceived());
    button->Press();
    ASSERT_EQ(Tickets::Value(), 1);

    // They are answered after the panel was closed and opened again: dropped, so the slot
    // does not count from the claim before this one.
    panel->Close();
    engine->Frame(1.0f / 60.0f);
    panel->Open();
    server.AnswerHeld(2);
    RunWall(0.5);
    EXPECT_FALSE(slot.TimeReceived());
    button->Press();
    EXPECT_EQ(Tickets::Value(), 1);

    // The reopened panel's own answers count from the new claim.
    RunWall(2, [&] { return server.Requests() >= opened + 4; });
    server.AnswerHeld();
    RunWall(3, [&] { return slot.TimeReceived(); });
    ASSERT_TRUE(slot.TimeReceived());
    EXPECT_GT(slot.RemainingTime(), 4 * 3600 - 30);
    button->Press();
    EXPECT_EQ(Tickets::Value(), 1);
    engine.reset();
}

TEST_F(FreeTicketTest, AClaimUnderAClockFarAheadLocksTheSlotForOnePeriodAtMost) {
    LocalHttpServer server({.status = 200, .date = "Fri, 31 Dec 9999 23:00:00 GMT"});
    InAppSlotFreeTicket& slot = Slot(server.Url(), 4);
    RunWall(5, [&] { return slot.TimeReceived(); });
    ASSERT_TRUE(slot.TimeReceived());
    button->Press();
    ASSERT_EQ(Tickets::Value(), 1);

    // The server's clock is right again, then runs fast: a period later the ticket is back.
    const struct {
        const char* date;
        bool claimable;
        float remaining; // seconds, when not claimable
    } visits[] = {
        {ServerDate, false, 4 * 3600},
        {"Thu, 24 Dec 2026 09:00:00 GMT", false, 3600},
        {"Thu, 24 Dec 2026 10:00:01 GMT", true, 0},
    };
    for (const auto& v : visits) {
        SCOPED_TRACE(v.date);
        panel->Close();
        engine->Frame(1.0f / 60.0f);
        server.SetDate(v.date);
        panel->Open();
        RunWall(5, [&] { return slot.TimeReceived(); });
        ASSERT_TRUE(slot.TimeReceived());
        EXPECT_EQ(slot.CanClaim(), v.claimable);
        if (!v.claimable) {
            EXPECT_NEAR(slot.RemainingTime(), v.remaining, 1);
        }
        engine->Frame(1.0f / 60.0f);
        EXPECT_LE(timer->GetText().size(), 8u) << timer->GetText();
    }
    button->Press();
    EXPECT_EQ(Tickets::Value(), 2);
    engine.reset();
}

TEST_F(FreeTicketTest, ABodyThatTricklesAfterAValidDateDoesNotHoldTheTimeBack) {
    // The client gives up after half a second; the body would take a hundred.
    LocalHttpServer server({.status = 200, .date = ServerDate, .trickle = true});
    InAppSlotFreeTicket& slot = Slot(server.Url());
    RunWall(3, [&] { return slot.TimeReceived(); });
    EXPECT_TRUE(slot.TimeReceived());
    EXPECT_EQ(slot.CurrentTime(), ServerSeconds);
    engine.reset();
}

TEST_F(FreeTicketTest, UnreadableDateIsReportedOnceNotAtEveryRetry) {
    testing_support::ScratchFolder folder;
    testing_support::LogCapture log(folder);
    LocalHttpServer server({.status = 200, .date = "2026-12-24T06:00:00Z"});
    Slot(server.Url());
    RunWall(5, [&] { return server.Requests() >= 3; });
    ASSERT_GE(server.Requests(), 3);
    const std::string text = log.Text();
    const std::string line = "Date header is not an HTTP date";
    const size_t first = text.find(line);
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << text;
    engine.reset(); // drops the transfers in flight before the server goes
}

TEST(FreeTicketText, RemainingTimeShowsHoursMinutesSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725.9f, "01:02:05"}, Case{0, "00:00:00"}, Case{59.99f, "00:00:59"},
                          Case{14400, "04:00:00"}, Case{360000, "100:00:00"}})
        EXPECT_EQ(InAppSlotFreeTicket::FormatTime(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace game::testing
