// The HTTP client against a local server: the answer's status and headers reach the callback
// (names compared without case), and a response whose headers go on past the client's limit
// fails instead of being kept whole.
#include "platform/services/CurlHttpClient.h"
#include "platform/services/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using platform::CurlHttpClient;
using platform::HttpResponse;
using testing_http::LocalHttpServer;

constexpr const char* Date = "Thu, 24 Dec 2026 06:00:00 GMT";

/// The one answer to a GET of `url`, handed over within a few seconds.
std::optional<HttpResponse> GetOnce(CurlHttpClient& client, const std::string& url) {
    std::optional<HttpResponse> answer;
    client.Get(url, [&](const HttpResponse& r) { answer = r; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!answer && std::chrono::steady_clock::now() < end) {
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
            EXPECT_FALSE(answer->error.empty());
            EXPECT_EQ(answer->Header("Date"), std::nullopt);
        }
        EXPECT_EQ(client.Pending(), 0);
    }
}

} // namespace
