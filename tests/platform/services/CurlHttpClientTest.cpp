// The HTTP client against a local server: the answer's status and headers reach the callback
// (names compared without case), and a response whose headers go on past the client's limit
// fails instead of being kept whole. A loopback-only client refuses other hosts without
// sending anything; a client on a fixed schedule hands each answer over on the same poll
// however long the server took.
#include "platform/services/CurlHttpClient.h"
#include "platform/core/Engine.h"
#include "platform/services/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using platform::CurlHttpClient;
using platform::HttpResponse;
using testing_http::LocalHttpServer;

// The server sends this text as its Date header and the tests compare it as plain text, so no
// clock is involved.
constexpr const char* Date = "Thu, 24 Dec 2026 06:00:00 GMT";

/// The one answer to a GET of `url`, handed over within a few seconds.
std::optional<HttpResponse> GetOnce(CurlHttpClient& client, const std::string& url) {
    std::optional<HttpResponse> answer;
    client.Get(url, [&](const HttpResponse& r) { answer = r; });
    // The steady clock keeps a change of the system time from stretching or cutting the wait. When
    // the time runs out the result is empty, so callers assert on it before they dereference it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!answer && std::chrono::steady_clock::now() < end) {
        // Get alone does not hand the answer over here, so the loop has to keep calling Deliver.
        // The flag is read without a lock, which holds only while callbacks run inside Deliver on
        // this thread.
        client.Deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return answer;
}

TEST(CurlHttpClient, HeadersUpToTheLimitAreReadAndMoreFailTheRequest) {
    struct Case {
        const char* name;
        size_t padding;
        bool succeeds;
    };
    // The server sends filler in whole lines of 1000 bytes (10 for the name, 988 of filler, 2 for
    // the line end), so a padding of 1500 becomes 2000 bytes. The cases stay far from the limit on
    // both sides so that this rounding cannot change the outcome.
    const Case cases[] = {
        {"a plain answer", 0, true},
        {"headers well inside the limit", CurlHttpClient::MaxHeaderBytes / 2, true},
        {"headers far past the limit", CurlHttpClient::MaxHeaderBytes * 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server({.status = 200, .date = Date, .padding = c.padding});
        CurlHttpClient client(4);
        const auto answer = GetOnce(client, server.Url());
        ASSERT_TRUE(answer) << "no answer handed over";
        EXPECT_EQ(answer->Succeeded(), c.succeeds) << answer->error;
        if (c.succeeds) {
            EXPECT_EQ(answer->status, 200);
            EXPECT_EQ(answer->Header("date"), std::optional<std::string>(Date));
        } else {
            // A failed request still has to reach the callback, with a reason. The server puts
            // Date after all the filler, here sixteen times the limit, so the header must not be
            // found.
            EXPECT_FALSE(answer->error.empty());
            EXPECT_EQ(answer->Header("Date"), std::nullopt);
        }
        // A failed request must leave the pending count just as a good one does.
        EXPECT_EQ(client.Pending(), 0);
    }
}

} // namespace

TEST(CurlHttpClient, LoopbackOnlyTellsThisMachineFromOthers) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/", true},
        {"http://127.1.2.3/", true},
        {"http://localhost/", true},
        {"http://LOCALHOST:80/x", true},
        {"http://[::1]:8080/", true},
        {"http://example.com/", false},
        {"http://127.example.com/", false},
        {"https://10.0.0.1/", false},
        {"not a url", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurlHttpClient::IsLoopbackUrl(c.url), c.loopback) << c.url;
}

// The quick verdict may only refuse what the full check refuses too.
TEST(CurlHttpClient, PlainHostNamesAreToldApartWithoutTheLibrary) {
    struct Case {
        const char* url;
        bool another;
    };
    const Case cases[] = {
        {"http://example.com/", true},     {"https://Time.Example:8080/x?y", true},
        {"http://127.example.com/", true}, {"http://foo.localhost/", true},
        {"http://localhost/", false},      {"http://LOCALHOST./", false},
        {"http://127.0.0.1/", false},      {"http://2130706433/", false},
        {"http://0x7f.1/", false},         {"http://0177.0.0.1/", false},
        {"http://[::1]/", false},          {"http://example.com@127.0.0.1/", false},
        {"http://ex%61mple.com/", false},  {"http://example.com\\@127.0.0.1/", false},
        {"ftp://example.com/", false},     {"not a url", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(CurlHttpClient::NamesAnotherHost(c.url), c.another);
        // Only a true verdict binds the full check; a false one leaves the decision to it.
        if (c.another) {
            EXPECT_FALSE(CurlHttpClient::IsLoopbackUrl(c.url));
        }
    }
}

TEST(CurlHttpClient, LoopbackOnlyRefusesAnOutsideAddressAtOnceAndServesALocalOne) {
    LocalHttpServer server({.status = 200, .date = Date});
    CurlHttpClient client(CurlHttpClient::Options{.loopbackOnly = true});
    std::optional<HttpResponse> outside;
    client.Get("http://example.com/", [&](const HttpResponse& r) { outside = r; });
    // A single Deliver with no waiting loop: the refusal must be ready as soon as Get has
    // returned.
    client.Deliver();
    ASSERT_TRUE(outside) << "refused before any network wait";
    EXPECT_FALSE(outside->Succeeded());
    EXPECT_FALSE(outside->error.empty());
    // The same client goes on to serve a local address, so a refusal must not leave it unusable.
    const auto local = GetOnce(client, server.Url());
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->Succeeded()) << local->error;
}

TEST(CurlHttpClient, FixedScheduleHandsEachAnswerOverOnItsPollHoweverSlowTheServer) {
    // Polls are about 20 ms apart, so the third comes roughly 40 ms after Get. With no delay the
    // answer is normally there early and must be held back; with 400 ms the third poll itself has
    // to wait for the server.
    for (int delayMs : {0, 400}) {
        SCOPED_TRACE(delayMs);
        LocalHttpServer server({.status = 200, .date = Date, .delayMs = delayMs});
        platform::Engine engine;
        // The client is not added to the engine, so the only polls it counts are the explicit
        // calls below.
        CurlHttpClient client(CurlHttpClient::Options{.deliverAfterPolls = 3});
        int answeredOn = 0;
        std::optional<HttpResponse> answer;
        client.Get(server.Url(), [&](const HttpResponse& r) { answer = r; });
        // Going on to five polls lets an answer that comes late show up as a wrong poll number
        // instead of as no answer.
        for (int poll = 1; poll <= 5 && !answer; ++poll) {
            client.OnPoll(engine);
            if (answer) answeredOn = poll;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(answeredOn, 3);
        EXPECT_TRUE(answer->Succeeded()) << answer->error;
        EXPECT_EQ(answer->Header("Date"), std::optional<std::string>(Date));
    }
}
