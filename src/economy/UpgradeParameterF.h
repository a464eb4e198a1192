// UpgradeParameterF: an upgrade whose level values are decimal numbers (speed, radius, income).
#pragma once

#include "economy/Upgrade.h"

namespace game {

class UpgradeParameterF : public Upgrade {
public:
    static void Bind(platform::FieldBuilder<UpgradeParameterF>& b) { b.Inherit<Upgrade>(); }

    int Price() const override { return StandardPrice(); }
    int MaxLevel() const override { return StandardMaxLevel(); }
    /// The current level's value as a decimal number (0 without levels).
    float Value() const;
    /// Level values must be decimal numbers (empty reads 0).
    std::optional<std::string> CheckValueText(const std::string& text) const override;
};

} // namespace game
