#include "economy/UpgradesCSVConverter.h"

#include "economy/CSVUtility.h"
#include "economy/TableFile.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace game {

void UpgradesCSVConverter::Initialize(platform::KeyValueStore& store) {
    TableFile file = TableFile::Read(_csvFile);
    InitializeFromText(store, file.text, file.path);
}

void UpgradesCSVConverter::InitializeFromText(platform::KeyValueStore& store,
                                              std::string_view csvText, const std::string& file) {
    const CsvGrid grid = CSVUtility::Parse(csvText, file);
    // Every upgrade is read before any is initialised, so a bad table changes none of them.
    std::vector<std::vector<UpgradeParameter>> levels(_upgrades.size());
    bool anyLevels = false;
    for (size_t i = 0; i < _upgrades.size(); ++i) {
        if (!_upgrades[i]) continue;
        levels[i] = LevelsOf(*_upgrades[i], grid, file);
        anyLevels = anyLevels || !levels[i].empty();
    }
    // An upgrade without levels has no value, so a table that gives none (empty, header only,
    // keys that match nothing) would leave the ship without speed, health or hold.
    if (!anyLevels && !_upgrades.empty())
        throw TableError(file, -1, -1,
                         "no upgrade has levels (no matching _Price row with prices)");
    // An upgrade the table forgot would have no value in the game at all.
    for (size_t i = 0; i < _upgrades.size(); ++i)
        if (_upgrades[i] && levels[i].empty())
            throw TableError(file, -1, -1,
                             "no " + _upgrades[i]->Id() + "_Price row for the upgrade " +
                                 _upgrades[i]->Id());
    for (size_t i = 0; i < _upgrades.size(); ++i) {
        if (!_upgrades[i]) {
            platform::Log::Warn("economy", "{}: an upgrade slot of the converter is empty", file);
            continue;
        }
        _upgrades[i]->Initialize(store, std::move(levels[i]));
    }
}

std::vector<UpgradeParameter> UpgradesCSVConverter::LevelsOf(const Upgrade& upgrade,
                                                             const CsvGrid& grid,
                                                             const std::string& file) {
    const std::string priceKey = upgrade.Id() + "_Price";
    const std::string valueKey = upgrade.Id() + "_Value";
    const int rows = grid.Rows();

    int levels = 0;
    if (grid.Columns() > 1) {
        for (int row = 1; row < rows; ++row) {
            if (grid.At(0, row) != priceKey) continue;
            while (levels + 1 < grid.Columns() && !grid.At(levels + 1, row).empty())
                ++levels;
            // A price row is there to give levels; one whose first price is empty is a mistake.
            if (levels == 0) CSVUtility::RequireCell(grid, 1, row, file);
            break;
        }
    }

    std::vector<int> prices(levels, 0);
    std::vector<std::string> values(levels);
    int valueRow = -1;
    for (int row = 1; row < rows; ++row) {
        const std::string& key = grid.At(0, row);
        if (key == priceKey) {
            for (int n = 1; n <= levels; ++n) {
                const float price = CSVUtility::ReadFloat(grid, n, row, file);
                if (!(std::fabs(price) < 2.0e9f))
                    throw TableError(file, row, n,
                                     "the price " + grid.At(n, row) + " is out of range");
                prices[n - 1] = platform::math::RoundToInt(price);
                // A later level never costs less than the one before it.
                if (n > 1 && prices[n - 1] < prices[n - 2])
                    throw TableError(file, row, n,
                                     "the price falls from " + std::to_string(prices[n - 2]) +
                                         " to " + std::to_string(prices[n - 1]));
            }
        } else if (key == valueKey) {
            for (int n = 1; n <= levels; ++n) {
                CSVUtility::RequireCell(grid, n, row, file);
                values[n - 1] = grid.At(n, row);
            }
            valueRow = row;
        }
    }

    // A value that the upgrade's kind cannot read would only show up mid-game; reject it here.
    for (int n = 1; n <= levels; ++n) {
        if (auto problem = upgrade.CheckValueText(values[n - 1])) {
            if (valueRow < 0)
                throw TableError(file, -1, -1, "no " + valueKey + " row for " + priceKey);
            throw TableError(file, valueRow, n, *problem);
        }
        if (CSVUtility::ParseFloat(values[n - 1]) < 0)
            throw TableError(file, valueRow, n,
                             "expected a number >= 0, got '" + values[n - 1] + "'");
    }

    std::vector<UpgradeParameter> parameters;
    parameters.reserve(levels);
    for (int n = 0; n < levels; ++n)
        parameters.emplace_back(values[n], prices[n]);
    return parameters;
}

} // namespace game
