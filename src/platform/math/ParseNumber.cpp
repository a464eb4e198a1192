/*
 * Parses a whole string as one float, through strtof under Emscripten and from_chars elsewhere.
 * Both branches write out only on success.
 */
#include "platform/math/ParseNumber.h"

#include <charconv>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

namespace platform {

bool ParseFloat(std::string_view text, float& out) {
#if defined(__EMSCRIPTEN__)
    if (text.empty()) return false;
    // strtof also takes leading spaces, a '+' and hex; from_chars takes none of them.
    const char first = text.front();
    if (std::isspace(static_cast<unsigned char>(first)) || first == '+') return false;
    // The sign is skipped so that "-0x10" is rejected like "0x10".
    const std::string_view digits = first == '-' ? text.substr(1) : text;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return false;
    const std::string copy(text); // strtof needs the terminator
    char* end = nullptr;
    // strtof does not clear errno on success, so an old ERANGE would reject a good number.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
#else
    float value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Stopping before the end means trailing text, as in "1.5x".
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#endif
}

} // namespace platform
