// The date format of HTTP headers (RFC 1123, "Sun, 06 Nov 1994 08:49:37 GMT"): English day and
// month names, always GMT. Parsed by hand, so the device's locale and time zone play no part.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// Unix seconds (UTC) of an RFC 1123 date; nothing when the text is not exactly that format
/// or names an impossible date or time.
std::optional<int64_t> ParseHttpDate(std::string_view text);

} // namespace platform
