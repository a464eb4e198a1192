#include "platform/services/HttpDate.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<std::string_view, 7> Days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> Months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int64_t y, int m) {
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `pos`.
std::optional<int> Digits(std::string_view s, size_t pos, size_t count) {
    if (pos + count > s.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view s) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == s) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

std::optional<int64_t> ParseHttpDate(std::string_view s) {
    // "ddd, dd MMM yyyy HH:mm:ss GMT": 29 characters with fixed separators.
    if (s.size() != 29 || s.substr(3, 2) != ", " || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' ||
        s[19] != ':' || s[22] != ':' || s.substr(25) != " GMT")
        return std::nullopt;
    const auto weekday = IndexOf(Days, s.substr(0, 3));
    const auto month = IndexOf(Months, s.substr(8, 3));
    const auto day = Digits(s, 5, 2);
    const auto year = Digits(s, 12, 4);
    const auto hour = Digits(s, 17, 2);
    const auto minute = Digits(s, 20, 2);
    const auto second = Digits(s, 23, 2);
    if (!weekday || !month || !day || !year || !hour || !minute || !second) return std::nullopt;
    // A leap second (60) is allowed by the format and read as the next second.
    if (*day < 1 || *day > DaysInMonth(*year, *month + 1) || *hour > 23 || *minute > 59 ||
        *second > 60)
        return std::nullopt;
    const int64_t days = DaysFromCivil(*year, *month + 1, *day);
    // 1970-01-01 was a Thursday; a date whose day name does not match is not trusted.
    const int64_t expectedWeekday = ((days % 7) + 7 + 4) % 7;
    if (expectedWeekday != *weekday) return std::nullopt;
    return days * 86400 + int64_t{*hour} * 3600 + int64_t{*minute} * 60 + *second;
}

} // namespace platform
