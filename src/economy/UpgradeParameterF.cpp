/*
 * Reads the current level's text as a decimal and gives the table loader a check that rejects
 * unparsable text.
 */
#include "economy/UpgradeParameterF.h"

#include "economy/CSVUtility.h"

#include <algorithm>

namespace game {

float UpgradeParameterF::Value() const {
    const int levels = static_cast<int>(_parameters.size());
    // Without levels the index is -1, which TextAt answers with empty text.
    return CSVUtility::ParseFloat(TextAt(std::min(_level, levels) - 1));
}

std::optional<std::string> UpgradeParameterF::CheckValueText(const std::string& text) const {
    if (CSVUtility::TryParseFloat(text)) return std::nullopt;
    return "expected a decimal number, got '" + text + "'";
}

} // namespace game
