/*
 * Reads the crystal table and hands each crystal kind its numbers. Row 0 is the header, so the
 * crystal at index k takes row k + 1: durability, capacity, value and respawn time from columns 1
 * to 4, while column 0 is not read.
 */
#include "economy/CrystalCSVConverter.h"

#include "economy/CSVUtility.h"
#include "economy/TableFile.h"

namespace game {

void CrystalCSVConverter::Initialize() {
    TableFile file = TableFile::Read(_csvFile);
    InitializeFromText(file.text, file.path);
}

void CrystalCSVConverter::InitializeFromText(std::string_view csvText, const std::string& file) {
    const CsvGrid grid = CSVUtility::Parse(csvText, file);
    CSVUtility::RequireColumns(grid, 5, file);
    const int kinds = static_cast<int>(_crystals.size());
    // Surplus rows are ignored. An empty last line counts as a row here, but reading it for a kind
    // throws.
    if (grid.Rows() - 1 < kinds)
        throw TableError(file, -1, -1,
                         std::to_string(grid.Rows() - 1) + " data rows for " +
                             std::to_string(kinds) + " crystal kinds");
    for (int k = 0; k < kinds; ++k) {
        const int row = k + 1;
        // A crystal without durability breaks at no cost; without capacity it fills no hold.
        const float durability = CSVUtility::ReadPositiveFloat(grid, 1, row, file);
        const float capacity = CSVUtility::ReadPositiveFloat(grid, 2, row, file);
        const int value = CSVUtility::ReadInt(grid, 3, row, file);
        const float respawnTime = CSVUtility::ReadFloat(grid, 4, row, file);
        // An empty slot is skipped, yet its row must still be valid.
        if (_crystals[k]) _crystals[k]->SetParameters(durability, capacity, value, respawnTime);
    }
}

} // namespace game
