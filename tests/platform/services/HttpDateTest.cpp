// RFC 1123 dates of HTTP headers: good dates to Unix seconds, every other shape refused.
#include "platform/services/HttpDate.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HttpDate, ReadsTheFixedFormatAsUtc) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    const Case cases[] = {
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Thu, 24 Dec 2026 06:49:21 GMT", 1798094961},
        {"Tue, 29 Feb 2028 23:59:59 GMT", 1835481599},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHttpDate(c.text), c.seconds) << c.text;
}

TEST(HttpDate, RefusesEveryOtherShape) {
    const char* cases[] = {
        "",
        "Sunday, 06-Nov-94 08:49:37 GMT", // the old cookie format
        "Sun Nov  6 08:49:37 1994",       // asctime
        "Sun, 06 Nov 1994 08:49:37 UTC",
        "Sun, 06 Nov 1994 08:49:37 +0000",
        "sun, 06 nov 1994 08:49:37 GMT",
        "Mon, 06 Nov 1994 08:49:37 GMT", // wrong day name
        "Sun, 6 Nov 1994 08:49:37 GMT",
        "Wed, 30 Feb 2028 08:49:37 GMT",
        "Sun, 06 Nov 1994 24:00:00 GMT",
        "Sun, 06 Nov 1994 08:49:37 GMT ",
        "So, 06 Nov 1994 08:49:37 GMT",
    };
    for (const char* c : cases)
        EXPECT_FALSE(ParseHttpDate(c)) << "'" << c << "'";
}

} // namespace
} // namespace platform
