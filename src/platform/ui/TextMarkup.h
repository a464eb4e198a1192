// Colour mark-up of text labels: <color=#RRGGBBAA>...</color> and <color=#RRGGBB>...</color>,
// nested or not. A tag that does not parse is shown as written; an unclosed colour runs to the
// end of the text; a stray closing tag is shown as written.
#pragma once

#include "platform/math/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextSpan {
    std::string text;
    std::optional<Color> color; ///< none: the label's own colour
    bool operator==(const TextSpan&) const = default;
};

/// Splits marked-up text into runs of one colour; adjacent runs of the same colour merge.
std::vector<TextSpan> ParseColorMarkup(std::string_view text);

/// "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); nullopt otherwise.
std::optional<Color> ParseHexColor(std::string_view hex);

/// The visible text without tags.
std::string StripColorMarkup(std::string_view text);

} // namespace platform
