/*
 * Loads the enemy table into the listed EnemyData assets, one row per asset. Initialize only reads
 * the file; parsing, checking and writing happen in InitializeFromText. Each row is checked in
 * full before its asset is written, but an error in a later row leaves the earlier assets already
 * updated.
 */
#include "economy/EnemyCSVConverter.h"

#include "economy/CSVUtility.h"
#include "economy/TableFile.h"

namespace game {

void EnemyCSVConverter::Initialize() {
    TableFile file = TableFile::Read(_csvFile);
    InitializeFromText(file.text, file.path);
}

void EnemyCSVConverter::InitializeFromText(std::string_view csvText, const std::string& file) {
    const CsvGrid grid = CSVUtility::Parse(csvText, file);
    CSVUtility::RequireColumns(grid, 10, file);
    const int kinds = static_cast<int>(_enemies.size());
    // The header row is not counted. Surplus rows are ignored, while too few stop the load before
    // an asset changes.
    if (grid.Rows() - 1 < kinds)
        throw TableError(file, -1, -1,
                         std::to_string(grid.Rows() - 1) + " data rows for " +
                             std::to_string(kinds) + " enemy kinds");
    for (int k = 0; k < kinds; ++k) {
        const int row = k + 1;
        auto dec = [&](int column) { return CSVUtility::ReadFloat(grid, column, row, file); };
        // An enemy without health dies unhit; one that fires at rate 0 waits forever per shot.
        const float health = CSVUtility::ReadPositiveFloat(grid, 1, row, file);
        const float rateOfFire = CSVUtility::ReadPositiveFloat(grid, 3, row, file);
        const float detectionRadius = dec(2), damage = dec(4), respawnTime = dec(5),
                    attackTime = dec(6), reloadingTime = dec(7);
        const int minCurrency = CSVUtility::ReadInt(grid, 8, row, file);
        const int maxCurrency = CSVUtility::ReadInt(grid, 9, row, file);
        // Equal bounds pass and give a fixed drop.
        if (maxCurrency < minCurrency)
            throw TableError(file, row, 9,
                             "the most currency (" + std::to_string(maxCurrency) +
                                 ") is below the least (" + std::to_string(minCurrency) + ")");
        // An empty slot skips the write only; its row must still be valid.
        if (_enemies[k])
            _enemies[k]->SetParameters(health, detectionRadius, rateOfFire, damage, respawnTime,
                                       attackTime, reloadingTime, minCurrency, maxCurrency);
    }
}

} // namespace game
