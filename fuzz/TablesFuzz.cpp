// Fuzz target: a data table's text through the grid parser and all three converters. Every
// outcome is either filled assets or a TableError; anything else (a crash, a sanitizer report,
// another exception) is a finding.
#include "economy/CSVUtility.h"
#include "economy/CrystalCSVConverter.h"
#include "economy/EnemyCSVConverter.h"
#include "economy/TableError.h"
#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeParameterI.h"
#include "economy/UpgradesCSVConverter.h"
#include "game/GameTypes.h"
#include "platform/content/FieldBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Writes a bound field by its registered name, reaching private fields without a setter. V is
// deduced from the argument and the address is cast to V*, so the caller must pass exactly the
// field's declared type. A name that matches no field changes nothing and gives no error.
template <class T, class V> void SetField(T& target, const std::string& name, V value) {
    for (const platform::FieldInfo& f : platform::FieldsOf<T>())
        if (f.name == name) *static_cast<V*>(f.address(&target)) = std::move(value);
}

// The converters hold plain pointers to the data members beside them, so a Tables object must stay
// where it was built: a copy's converters would still fill the first object's assets.
struct Tables {
    platform::MemoryStore store; // the upgrades restore their levels from it
    game::CrystalData crystals[3];
    game::EnemyData enemies[2];
    game::UpgradeParameterF speed;
    game::UpgradeParameterI lasers;
    game::CrystalCSVConverter crystalConverter;
    game::EnemyCSVConverter enemyConverter;
    game::UpgradesCSVConverter upgradeConverter;

    Tables() {
        SetField(crystalConverter, "_crystals",
                 std::vector<game::CrystalData*>{&crystals[0], &crystals[1], &crystals[2]});
        SetField(enemyConverter, "_enemies",
                 std::vector<game::EnemyData*>{&enemies[0], &enemies[1]});
        // The std::string is spelled out because a bare literal would make V a const char*, and
        // the cast would then write a pointer over a string.
        SetField(speed, "_id", std::string("Speed"));
        SetField(lasers, "_id", std::string("NumberOfLasers"));
        SetField(upgradeConverter, "_upgrades", std::vector<game::Upgrade*>{&speed, &lasers});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first call and kept for the whole process, so assets and store carry over from
    // one input to the next.
    static Tables* tables = [] {
        platform::Log::SetQuiet(true);
        platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
        return new Tables();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const game::CsvGrid grid = game::CSVUtility::Parse(text, "fuzz.csv");
        // Reads at most 16 by 16 cells, 256 in all, however large the grid; a 40 by 3 grid gives
        // 48.
        for (int c = 0; c < grid.Columns() && c < 16; ++c)
            for (int r = 0; r < grid.Rows() && r < 16; ++r) {
                (void)game::CSVUtility::ParseFloat(grid.At(c, r));
                (void)game::CSVUtility::TryParseInt(grid.At(c, r));
            }
    } catch (const game::TableError&) {
    }
    // Each converter has its own try, so a text one refuses still reaches the next.
    try {
        tables->crystalConverter.InitializeFromText(text, "fuzz.csv");
    } catch (const game::TableError&) {
    }
    try {
        tables->enemyConverter.InitializeFromText(text, "fuzz.csv");
    } catch (const game::TableError&) {
    }
    try {
        // A throw here skips the reads below, so they run only on upgrades whose table was
        // accepted.
        tables->upgradeConverter.InitializeFromText(tables->store, text, "fuzz.csv");
        // What the game reads from an upgrade once it is initialised.
        for (game::Upgrade* u : tables->upgradeConverter.Upgrades()) {
            (void)u->Price();
            (void)u->VisualNextValue();
            (void)u->NextValue();
        }
    } catch (const game::TableError&) {
    }
    return 0;
}
