// UpgradesCSVConverter: gives every upgrade its levels from the upgrade table (`_csvFile`,
// relative to the content root). Each upgrade has two rows keyed in column 0, Id + "_Price" and
// Id + "_Value", with levels running along the columns from column 1; the first empty price cell
// ends the level list. Also the list of upgrades the level analytics walk.
#pragma once

#include "economy/Upgrade.h"
#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CsvGrid;

class UpgradesCSVConverter : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<UpgradesCSVConverter>& b) {
        b.Field("_upgrades", &UpgradesCSVConverter::_upgrades)
            .Field("_csvFile", &UpgradesCSVConverter::_csvFile);
    }

    /// Reads `_csvFile` and initialises every upgrade (which restores its level from `store`);
    /// throws TableError for a missing or malformed table.
    void Initialize(platform::KeyValueStore& store);
    /// The same from a table text; `file` names it in error messages.
    void InitializeFromText(platform::KeyValueStore& store, std::string_view csvText,
                            const std::string& file);

    const std::vector<Upgrade*>& Upgrades() const { return _upgrades; }

    /// The levels of upgrade `upgrade` in a parsed table (empty when it has no price row).
    static std::vector<UpgradeParameter> LevelsOf(const Upgrade& upgrade, const CsvGrid& grid,
                                                  const std::string& file);

private:
    std::vector<Upgrade*> _upgrades;
    std::string _csvFile;
};

} // namespace game
