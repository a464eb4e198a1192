// CrystalCSVConverter: fills one CrystalData per crystal kind from the crystal table
// (`_csvFile`, relative to the content root). Row k + 1 fills `_crystals[k]`; column 0 is a
// label; columns: durability, capacity, value (whole), respawn time.
#pragma once

#include "economy/CrystalData.h"
#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class CrystalCSVConverter : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<CrystalCSVConverter>& b) {
        b.Field("_crystals", &CrystalCSVConverter::_crystals)
            .Field("_csvFile", &CrystalCSVConverter::_csvFile);
    }

    /// Reads `_csvFile` and fills the assets; throws TableError for a missing or malformed table.
    void Initialize();
    /// The same from a table text; `file` names it in error messages.
    void InitializeFromText(std::string_view csvText, const std::string& file);

    const std::vector<CrystalData*>& Crystals() const { return _crystals; }

private:
    std::vector<CrystalData*> _crystals;
    std::string _csvFile;
};

} // namespace game
