// Fuzz target: any text through the HTTP Date parser. A text it accepts must be a date it can
// write back unchanged (day name, day, month, year, time, "GMT"); a leap second, which it reads
// as the next second, is written back as that second. Anything else it accepts, a crash or a
// sanitizer report is a finding.
#include "platform/services/HttpDate.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Civil date of a day count since 1970-01-01 (the inverse of the parser's day count, written
// independently of it).
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

std::string Format(int64_t t) {
    static const char* days[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int64_t dayCount = (t >= 0 ? t : t - 86399) / 86400;
    const int64_t secs = t - dayCount * 86400;
    int64_t y = 0;
    int m = 0, d = 0;
    CivilFromDays(dayCount, y, m, d);
    char out[64];
    std::snprintf(out, sizeof out, "%s, %02d %s %04lld %02lld:%02lld:%02lld GMT",
                  days[((dayCount % 7) + 7) % 7], d, months[m - 1], static_cast<long long>(y),
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    return out;
}

[[noreturn]] void Finding(std::string_view input, const std::string& why) {
    std::fprintf(stderr, "accepted \"%.*s\": %s\n", static_cast<int>(input.size()), input.data(),
                 why.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = platform::ParseHttpDate(text);
    if (!parsed) return 0;
    // Four-digit years only: 0000-01-01 to 9999-12-31 23:59:60.
    if (*parsed < -62167219200 || *parsed > 253402300800) Finding(text, "outside four-digit years");
    const bool leapSecond = text.size() == 29 && text.substr(23, 2) == "60";
    const std::string back = Format(leapSecond ? *parsed - 1 : *parsed);
    std::string expected(text);
    if (leapSecond) expected.replace(23, 2, "59");
    if (back != expected) Finding(text, "written back as \"" + back + "\"");
    return 0;
}
