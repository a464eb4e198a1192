/*
 * Turns small semicolon-separated tables into economy data and checks both the results and the
 * errors. Table text is parsed into a grid of cleaned strings, addressed column first and row
 * second, and the converters fill upgrades, crystals and enemies from such tables. Assets and
 * upgrade ids are planted with SetField before a converter runs, because it fills the objects it
 * has been pointed at. A bad table ends in a TableError whose text names the file and, where one
 * cell or line is to blame, the row and column counted from one.
 */
#include "economy/CSVUtility.h"
#include "economy/CrystalCSVConverter.h"
#include "economy/EnemyCSVConverter.h"
#include "economy/TableError.h"
#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeParameterI.h"
#include "economy/UpgradesCSVConverter.h"
#include "support/EconomyFixture.h"

#include <cmath>

using namespace game;
using namespace game::testing;

namespace {

class CSVUtilityTest : public EconomyTest {};

TEST_F(CSVUtilityTest, ParseBuildsColumnRowGridWithCleanedCells) {
    // The header fixes the grid at three columns. Cleaning drops blanks inside a number as well as
    // around it and turns the decimal comma into a point, so " 1 000,5 " becomes "1000.5".
    const CsvGrid grid = CSVUtility::Parse("Key;A;B\r\nx; 1 000,5 ;2,5\r\nshort\n");
    ASSERT_EQ(grid.Columns(), 3);
    ASSERT_EQ(grid.Rows(), 4);     // the trailing line feed leaves an empty last row
    EXPECT_EQ(grid.At(2, 0), "B"); // carriage return removed
    EXPECT_EQ(grid.At(1, 1), "1000.5");
    EXPECT_EQ(grid.At(2, 1), "2.5");
    EXPECT_EQ(grid.At(0, 2), "short");
    EXPECT_EQ(grid.At(1, 2), ""); // a line without that cell
    EXPECT_EQ(grid.At(0, 3), "");
    EXPECT_EQ(grid.At(7, 7), ""); // outside the grid
}

TEST_F(CSVUtilityTest, WindowsLineEndsParseLikeLineFeeds) {
    const char* unix = "a;b\n1;2,5\n";
    const char* windows = "a;b\r\n1;2,5\r\n";
    // A carriage return that survived would stay in the last cell of its line, so "b" and "2.5"
    // would differ between the two grids.
    EXPECT_EQ(CSVUtility::Parse(unix).cells, CSVUtility::Parse(windows).cells);
}

TEST_F(CSVUtilityTest, LineWithMoreCellsThanHeaderIsMalformed) {
    try {
        CSVUtility::Parse("a;b\n1;2\n1;2;3\n", "t.csv");
        FAIL() << "no error";
    } catch (const TableError& e) {
        // The exception counts from zero and its text from one, with the header as row 1. The
        // extra cell "3" is therefore at 2, 2 here and at row 3, column 3 in the message.
        EXPECT_EQ(e.Row(), 2);
        EXPECT_EQ(e.Column(), 2);
        EXPECT_STREQ(e.what(),
                     "t.csv: row 3, column 3: the line has more cells than the header's 2");
    }
}

TEST_F(CSVUtilityTest, NumberReading) {
    // Input is in the cleaned form, with a point. An empty text reads as 0 here. The values are
    // exact in binary, so comparing floats with EXPECT_EQ is sound.
    const std::pair<const char*, float> decimals[] = {
        {"", 0}, {"1.5", 1.5f}, {"-2.25", -2.25f}, {"+3", 3}, {"1000.5", 1000.5f}, {"0.5", 0.5f},
    };
    for (auto [text, v] : decimals)
        EXPECT_EQ(CSVUtility::ParseFloat(text), v) << text;
    // The whole text must be a finite number: "1.5x" has a tail, "1e60" is well formed but too
    // large for a float, and "+-1" must not pass by skipping the plus and reading -1.
    for (const char* bad : {"abc", "1.5x", "nan", "inf", "+-1", "1e60", "+"})
        EXPECT_FALSE(CSVUtility::TryParseFloat(bad).has_value()) << bad;

    EXPECT_EQ(CSVUtility::TryParseInt("-12"), -12);
    EXPECT_EQ(CSVUtility::TryParseInt("+7"), 7);
    // Unlike ParseFloat, an empty text is refused. 2147483648 is one more than a 32-bit int holds,
    // and a leading blank is not skipped because cleaning belongs to the parser.
    for (const char* bad : {"", "12a", "1.0", "+-1", "2147483648", " 1"})
        EXPECT_FALSE(CSVUtility::TryParseInt(bad).has_value()) << bad;
}

// Upgrade levels read from a small table.
std::vector<UpgradeParameter> Levels(const std::string& id, const std::string& table) {
    UpgradeParameterF upgrade;
    // The id has to be in place before LevelsOf, which looks for the keys made of the id plus
    // "_Price" and "_Value".
    SetField(upgrade, "_id", id);
    return UpgradesCSVConverter::LevelsOf(upgrade, CSVUtility::Parse(table), "u.csv");
}

TEST_F(CSVUtilityTest, UpgradeLevelsFollowThePriceRow) {
    struct Case {
        const char* name;
        const char* id;
        const char* table;
        std::vector<int> prices;
        std::vector<std::string> values;
    };
    // The price row decides how many levels there are; the value row only supplies their texts.
    // With prices 10;20;;40 the gap stops the count at two, so 40 is never reached. Prices become
    // whole numbers with halves going to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both
    // give 2. In the last case "X_Price " matches because cleaning removes its blank, while
    // "x_Price" differs in case.
    const Case cases[] = {
        {"example",
         "Speed",
         "Key;1;2;3\nSpeed_Price;0;100;250,5\nSpeed_Value;5;6,5;8\n",
         {0, 100, 250},
         {"5", "6.5", "8"}},
        {"empty cell ends the count",
         "X",
         "K;1;2;3;4\nX_Price;10;20;;40\nX_Value;1;2;3;4",
         {10, 20},
         {"1", "2"}},
        {"halves round to even",
         "X",
         "K;1;2;3;4\nX_Price;0,5;1,5;2,5;3,5\n",
         {0, 2, 2, 4},
         {"", "", "", ""}},
        {"later rows overwrite",
         "X",
         "K;1;2\nX_Price;1;2\nX_Value;1;2\nX_Price;5;6\nX_Value;3;4",
         {5, 6},
         {"3", "4"}},
        {"no rows", "X", "K;1;2\nY_Price;1;2\n", {}, {}},
        {"single column", "X", "K\nX_Price\n", {}, {}},
        {"key is exact and case-sensitive", "X", "K;1\nx_Price;1\nX_Price ;2\n", {2}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto levels = Levels(c.id, c.table);
        // This must stop the test on a mismatch, since the loop below indexes the expected lists
        // by the number of levels.
        ASSERT_EQ(levels.size(), c.prices.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].Price(), c.prices[i]);
            EXPECT_EQ(levels[i].Value(), c.values[i]);
        }
    }
}

// Cleaning turns the key cell into "ShipSpeed_Price", while the id keeps its blank, so the two
// can't be equal.
TEST_F(CSVUtilityTest, IdWithBlankNeverMatches) {
    EXPECT_TRUE(Levels("Ship Speed", "K;1\nShip Speed_Price;1\n").empty());
}

TEST_F(CSVUtilityTest, ConverterInitializesUpgradesAndRestoresTheirLevels) {
    UpgradeParameterF speed;
    UpgradeParameterI lasers;
    SetField(speed, "_id", std::string("Speed"));
    SetField(lasers, "_id", std::string("Lasers"));
    // The saved level has to be in the store before the converter runs, because initialization
    // restores it. Speed has no saved level and starts at 1.
    store->SetInt("UpgradeLevelLasers", 2);
    UpgradesCSVConverter converter;
    SetField(converter, "_upgrades", std::vector<Upgrade*>{&speed, &lasers});
    converter.InitializeFromText(
        *store,
        "K;1;2;3\nSpeed_Price;0;10;20\nSpeed_Value;1;1,5;2\nLasers_Price;0;5\nLasers_Value;1;2",
        "u.csv");
    EXPECT_EQ(speed.MaxLevel(), 3);
    EXPECT_EQ(speed.Level(), 1);
    EXPECT_EQ(lasers.MaxLevel(), 2);
    EXPECT_EQ(lasers.Level(), 2);
    // Levels count from one, so level 2 reads the second value cell of Lasers_Value, which is 2.
    EXPECT_EQ(lasers.Value(), 2);
}

TEST_F(CSVUtilityTest, CrystalAndEnemyRowsFillTheirAssetsInOrder) {
    CrystalData a, b;
    CrystalCSVConverter crystals;
    // Rows are matched to assets by position: the first data row fills a and the second fills b.
    // The name in the first column takes no part.
    SetField(crystals, "_crystals", std::vector<CrystalData*>{&a, &b});
    // Rows after the last asset are not read, so the bad third data row goes unnoticed.
    crystals.InitializeFromText("n;d;c;v;r\nA;3;1;5;8\nB;1 000,5;2,5;7;0\nC;x;x;x;x", "c.csv");
    EXPECT_EQ(a.Durability(), 3);
    EXPECT_EQ(a.Value(), 5);
    EXPECT_EQ(a.RespawnTime(), 8);
    EXPECT_EQ(b.Durability(), 1000.5f);
    EXPECT_EQ(b.Capacity(), 2.5f);
    EXPECT_EQ(b.Value(), 7);
    EXPECT_EQ(b.RespawnTime(), 0);

    EnemyData e;
    EnemyCSVConverter enemies;
    // With one enemy listed, a single data row is enough. Its ten cells are the name and nine
    // numbers, and the note in column 11 may hold any text.
    SetField(enemies, "_enemies", std::vector<EnemyData*>{&e});
    // Columns after the last listed one are not read.
    enemies.InitializeFromText("a;b;c;d;e;f;g;h;i;j;note\nE;40;12;1,5;4;30;3;2;20;40;x?", "e.csv");
    EXPECT_EQ(e.Health(), 40);
    EXPECT_EQ(e.DetectionRadius(), 12);
    EXPECT_EQ(e.RateOfFire(), 1.5f);
    EXPECT_EQ(e.Damage(), 4);
    EXPECT_EQ(e.RespawnTime(), 30);
    EXPECT_EQ(e.AttackTime(), 3);
    EXPECT_EQ(e.ReloadingTime(), 2);
    EXPECT_EQ(e.MinCurrency(), 20);
    EXPECT_EQ(e.MaxCurrency(), 40);
}

TEST_F(CSVUtilityTest, MalformedTablesNameFileRowAndColumn) {
    CrystalData c1, c2;
    CrystalCSVConverter crystals;
    SetField(crystals, "_crystals", std::vector<CrystalData*>{&c1, &c2});
    UpgradeParameterI lasers;
    SetField(lasers, "_id", std::string("L"));
    UpgradesCSVConverter upgrades;
    SetField(upgrades, "_upgrades", std::vector<Upgrade*>{&lasers});
    EnemyData enemy;
    EnemyCSVConverter enemies;
    SetField(enemies, "_enemies", std::vector<EnemyData*>{&enemy});
    // The decimal upgrade has a converter of its own because the two kinds have different rules: a
    // whole-number upgrade refuses "2.5" and needs a value row, a decimal one does not.
    UpgradeParameterF speed;
    SetField(speed, "_id", std::string("S"));
    UpgradesCSVConverter speedUpgrades;
    SetField(speedUpgrades, "_upgrades", std::vector<Upgrade*>{&speed});

    // The loads capture the converters by reference and share them from case to case, so those
    // objects must outlive the list.
    struct Case {
        std::function<void()> load;
        std::string message;
    };
    // Rows in the messages include the header, so the "12a" in the first data row is at row 2,
    // column 4. The quoted text is the cleaned cell: "-0,5" is reported as '-0.5'.
    const Case cases[] = {
        {[&] { crystals.InitializeFromText("n;d;c;v;r\nA;3;1;12a;8\nB;3;1;5;8", "c.csv"); },
         "c.csv: row 2, column 4: expected a whole number, got '12a'"},
        {[&] { crystals.InitializeFromText("n;d;c;v;r\nA;3;1;5;8", "c.csv"); },
         "c.csv: 1 data rows for 2 crystal kinds"},
        // A trailing empty line is a row, but it has none of the cells a data row needs.
        {[&] { crystals.InitializeFromText("n;d;c;v;r\nA;3;1;5;8\n", "c.csv"); },
         "c.csv: row 3, column 2: the cell is missing (the line has 1 cells)"},
        // Without its last column every crystal would come back at once.
        {[&] { crystals.InitializeFromText("n;d;c;v\nA;3;1;5\nB;3;1;5", "c.csv"); },
         "c.csv: row 1, column 5: the header has 4 columns, the table needs 5"},
        {[&] { crystals.InitializeFromText("n;d;c;v;r\nA;3;1;5\nB;3;1;5;8", "c.csv"); },
         "c.csv: row 2, column 5: the cell is missing (the line has 4 cells)"},
        {[&] { crystals.InitializeFromText("n;d;c;v;r\nA;3;;5;8\nB;3;1;5;8", "c.csv"); },
         "c.csv: row 2, column 3: the cell is empty"},
        {[&] { crystals.InitializeFromText("n;d;c;v;r\nA;3;1;5;8\nB;3;1;-5;8", "c.csv"); },
         "c.csv: row 3, column 4: expected a number >= 0, got '-5'"},
        {[&] { crystals.InitializeFromText("n;d;c;v;r\nA;-0,5;1;5;8\nB;3;1;5;8", "c.csv"); },
         "c.csv: row 2, column 2: expected a number >= 0, got '-0.5'"},
        {[&] {
             // ParseFloat would read the empty cell as 0; a table load treats it as an error
             // instead.
             enemies.InitializeFromText("a;b;c;d;e;f;g;h;i;j\nE;40;12;1,5;4;30;3;;20;40", "e.csv");
         },
         "e.csv: row 2, column 8: the cell is empty"},
        {[&] { enemies.InitializeFromText("a;b;c;d;e;f;g;h;i\nE;40;12;1,5;4;30;3;2;20", "e.csv"); },
         "e.csv: row 1, column 10: the header has 9 columns, the table needs 10"},
        {[&] { crystals.InitializeFromText("n;d;c;v;r\nA;x;1;5;8\nB;3;1;5;8", "c.csv"); },
         "c.csv: row 2, column 2: expected a decimal number, got 'x'"},
        {[&] { upgrades.InitializeFromText(*store, "K;1;2\nL_Price;0;5\nL_Value;1;2,5", "u.csv"); },
         "u.csv: row 3, column 3: expected a whole number, got '2.5'"},
        {[&] { upgrades.InitializeFromText(*store, "K;1;2\nL_Price;0;5", "u.csv"); },
         "u.csv: no L_Value row for L_Price"},
        {[&] { speedUpgrades.InitializeFromText(*store, "K;1;2\nS_Price;0;1e12", "u.csv"); },
         "u.csv: row 2, column 3: the price 1e12 is out of range"},
        {[&] {
             // Column 1 holds the key, so the second level's value is in column 3.
             speedUpgrades.InitializeFromText(*store, "K;1;2\nS_Price;0;5\nS_Value;1;fast",
                                              "u.csv");
         },
         "u.csv: row 3, column 3: expected a decimal number, got 'fast'"},
        {[&] {
             speedUpgrades.InitializeFromText(*store, "K;1;2\nS_Price;0;-5\nS_Value;1;2", "u.csv");
         },
         "u.csv: row 2, column 3: expected a number >= 0, got '-5'"},
        {[&] {
             speedUpgrades.InitializeFromText(*store, "K;1;2\nS_Price;0;5\nS_Value;1;-2", "u.csv");
         },
         "u.csv: row 3, column 3: expected a number >= 0, got '-2'"},
        {[&] {
             // Two prices make two levels, and the value row must cover both. Its line ends after
             // the first, which is reported as missing rather than empty.
             speedUpgrades.InitializeFromText(*store, "K;1;2\nS_Price;0;5\nS_Value;1", "u.csv");
         },
         "u.csv: row 3, column 3: the cell is missing (the line has 2 cells)"},
        {[&] {
             // The first price row already gives two levels, so the row that overwrites it may not
             // leave the second price blank.
             speedUpgrades.InitializeFromText(*store, "K;1;2\nS_Price;0;5\nS_Value;1;2\nS_Price;5;",
                                              "u.csv");
         },
         "u.csv: row 4, column 3: the cell is empty"},
        {[&] {
             // A blank first price followed by a filled one is an error, not an upgrade with no
             // levels.
             speedUpgrades.InitializeFromText(*store, "K;1;2\nS_Price;;5\nS_Value;1;2", "u.csv");
         },
         "u.csv: row 2, column 2: the cell is empty"},
        // With no levels at all the ship would have no speed.
        {[&] { speedUpgrades.InitializeFromText(*store, "", "u.csv"); },
         "u.csv: no upgrade has levels (no matching _Price row with prices)"},
        {[&] { speedUpgrades.InitializeFromText(*store, "K;1;2\n", "u.csv"); },
         "u.csv: no upgrade has levels (no matching _Price row with prices)"},
    };
    for (const Case& c : cases) {
        try {
            c.load();
            // ADD_FAILURE records the problem and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const TableError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The price row alone gives the two levels. The same table shape is an error for a whole-number
// upgrade, which needs its value row.
TEST_F(CSVUtilityTest, DecimalUpgradeWithoutValueRowReadsZero) {
    UpgradeParameterF speed;
    SetField(speed, "_id", std::string("S"));
    UpgradesCSVConverter converter;
    SetField(converter, "_upgrades", std::vector<Upgrade*>{&speed});
    converter.InitializeFromText(*store, "K;1;2\nS_Price;0;5", "u.csv");
    EXPECT_EQ(speed.MaxLevel(), 2);
    EXPECT_EQ(speed.Value(), 0.0f);
}

} // namespace
