/*
 * Looks a header up by a linear scan over the received list and returns a copy of its value.
 */
#include "platform/services/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    auto same = [name](const std::string& other) {
        // The sizes are compared first because std::equal reads as many characters from name as
        // other has.
        return other.size() == name.size() &&
               std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return value;
    return std::nullopt;
}

} // namespace platform
