// Reading a decimal number from text the way std::from_chars does (general format, no leading
// '+' or spaces, no hex, the whole text one number), on every toolchain: the browser
// toolchain's library has no floating-point from_chars, so there it is built on strtof.
#pragma once

#include <string_view>

namespace platform {

/// Parses all of `text` as a float into `out`. False (leaving `out` alone) when the text is
/// not one whole number or the value is out of float range.
bool ParseFloat(std::string_view text, float& out);

} // namespace platform
