/*
 * Whole-number counterpart of the text lookup; Value hides the base's non-virtual one, so calls
 * through Upgrade still return text.
 */
#include "economy/UpgradeParameterI.h"

#include "economy/CSVUtility.h"

#include <algorithm>

namespace game {

int UpgradeParameterI::Value() const {
    const int levels = static_cast<int>(_parameters.size());
    // Text that does not parse, including the empty text without levels, becomes 0.
    return CSVUtility::TryParseInt(TextAt(std::min(_level, levels) - 1)).value_or(0);
}

std::optional<std::string> UpgradeParameterI::CheckValueText(const std::string& text) const {
    if (CSVUtility::TryParseInt(text)) return std::nullopt;
    return "expected a whole number, got '" + text + "'";
}

} // namespace game
