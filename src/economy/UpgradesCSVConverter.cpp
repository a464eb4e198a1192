#include "economy/UpgradesCSVConverter.h"

#include "economy/CSVUtility.h"
#include "economy/TableFile.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace game {

void UpgradesCSVConverter::Initialize() {
    TableFile file = TableFile::Read(_csvFile);
    InitializeFromText(file.text, file.path);
}

void UpgradesCSVConverter::InitializeFromText(std::string_view csvText, const std::string& file) {
    const CsvGrid grid = CSVUtility::Parse(csvText, file);
    for (Upgrade* upgrade : _upgrades) {
        if (!upgrade) {
            platform::Log::Warn("economy", "{}: an upgrade slot of the converter is empty", file);
            continue;
        }
        upgrade->Initialize(LevelsOf(*upgrade, grid, file));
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
            }
        } else if (key == valueKey) {
            for (int n = 1; n <= levels; ++n)
                values[n - 1] = grid.At(n, row);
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
    }

    std::vector<UpgradeParameter> parameters;
    parameters.reserve(levels);
    for (int n = 0; n < levels; ++n)
        parameters.emplace_back(values[n], prices[n]);
    return parameters;
}

} // namespace game
