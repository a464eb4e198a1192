// EnemyCSVConverter: fills one EnemyData per enemy kind from the enemy table (`_csvFile`,
// relative to the content root). Row k + 1 fills `_enemies[k]`; column 0 is a label; columns:
// health, detection radius, rate of fire, damage, respawn, attack and reloading time, then the
// smallest and largest currency drop (whole numbers).
#pragma once

#include "economy/EnemyData.h"
#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class EnemyCSVConverter : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<EnemyCSVConverter>& b) {
        b.Field("_enemies", &EnemyCSVConverter::_enemies)
            .Field("_csvFile", &EnemyCSVConverter::_csvFile);
    }

    /// Reads `_csvFile` and fills the assets; throws TableError for a missing or malformed table.
    void Initialize();
    /// The same from a table text; `file` names it in error messages.
    void InitializeFromText(std::string_view csvText, const std::string& file);

    const std::vector<EnemyData*>& Enemies() const { return _enemies; }

private:
    std::vector<EnemyData*> _enemies;
    std::string _csvFile;
};

} // namespace game
