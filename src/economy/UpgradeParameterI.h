// UpgradeParameterI: an upgrade whose level values are whole numbers (lasers, drones, health).
// The table loader rejects level values that are not whole numbers.
#pragma once

#include "economy/Upgrade.h"

namespace game {

class UpgradeParameterI : public Upgrade {
public:
    static void Bind(platform::FieldBuilder<UpgradeParameterI>& b) { b.Inherit<Upgrade>(); }

    int Price() const override { return StandardPrice(); }
    int MaxLevel() const override { return StandardMaxLevel(); }
    /// The current level's value as a whole number (0 without levels).
    int Value() const;
    std::optional<std::string> CheckValueText(const std::string& text) const override;
};

} // namespace game
