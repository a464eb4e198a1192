// The content checker on copies of the shipped content, each broken as a designer might break
// it: every case is found before play, by `lodestar --check-content` and by a start with
// `--content`, which ends with exit code 2 and the file and field before its first frame.
#include "game/ContentCheck.h"

#include "e2e/GameProcess.h"
#include "game/DesignerRules.h"
#include "game/GameTypes.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticState.h"
#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

/// A copy of the shipped content in a scratch folder, to break.
class ContentCopy {
public:
    // The folder member is built before this body runs, so Root() is already valid; the copy
    // creates the "content" folder below it.
    ContentCopy() { fs::copy(platform::ContentRoot::Path(), Root(), fs::copy_options::recursive); }
    std::string Root() const { return (_folder.Path() / "content").string(); }
    std::string File(const std::string& relative) const { return Root() + "/" + relative; }
    /// Replaces the first `from` in the file by `to`; fails the test when `from` is not there.
    void Replace(const std::string& relative, const std::string& from, const std::string& to) {
        // Only the first occurrence changes, so `from` has to be long enough to pick out the right
        // field when a file repeats a value.
        std::string text = ReadFile(File(relative));
        const size_t at = text.find(from);
        // A failed ASSERT returns from this helper alone: the file stays as it was, the failure is
        // recorded and the calling test goes on.
        ASSERT_NE(at, std::string::npos) << relative << " has no '" << from << "'";
        WriteFile(File(relative), text.replace(at, from.size(), to));
    }
    /// Replaces the `nth` match (from 0) of `pattern` in the file by `to`.
    void ReplaceMatch(const std::string& relative, const std::string& pattern, size_t nth,
                      const std::string& to) {
        // The matches point into this string, so it has to outlive the iterator.
        const std::string text = ReadFile(File(relative));
        const std::regex re(pattern);
        auto it = std::sregex_iterator(text.begin(), text.end(), re);
        // Stops at the end iterator when there are too few matches, so the check below reports it
        // instead of stepping past the end.
        for (size_t i = 0; i < nth && it != std::sregex_iterator(); ++i)
            ++it;
        ASSERT_NE(it, std::sregex_iterator()) << relative << " has no match " << nth;
        // The whole match is cut out, so a pattern that includes the field's name needs a `to`
        // that writes the name again.
        WriteFile(File(relative),
                  text.substr(0, it->position()) + to + text.substr(it->position() + it->length()));
    }
    /// Sets the cell of a data table in the row whose first cell is `key` (columns from 0).
    void SetCell(const std::string& relative, const std::string& key, size_t column,
                 const std::string& value) {
        std::istringstream in(ReadFile(File(relative)));
        std::string out;
        bool found = false;
        for (std::string line; std::getline(in, line);) {
            // The separator is part of the comparison, so the key "Crystal_1" does not also pick a
            // row named "Crystal_10".
            if (line.starts_with(key + ";")) {
                std::vector<std::string> cells;
                std::istringstream row(line);
                for (std::string cell; std::getline(row, cell, ';');)
                    cells.push_back(cell);
                // A row of n cells takes columns 0 to n - 1; a larger one fails here, before
                // anything is written to the file.
                ASSERT_LT(column, cells.size()) << relative << " " << key;
                cells[column] = value;
                line.clear();
                // The separator goes before every cell but the first, so the row gets no extra one
                // at its end.
                for (size_t i = 0; i < cells.size(); ++i)
                    line += (i ? ";" : "") + cells[i];
                found = true;
            }
            // Rows that don't match pass through unchanged, which keeps the row numbers that the
            // expected errors quote.
            out += line + "\n";
        }
        ASSERT_TRUE(found) << relative << " has no row " << key;
        WriteFile(File(relative), out);
    }
    // Keeps the first half of the bytes, which leaves the outermost JSON object without its
    // closing brace.
    void Truncate(const std::string& relative) {
        fs::resize_file(File(relative), fs::file_size(File(relative)) / 2);
    }

private:
    ScratchFolder _folder;
};

// One way to break a copy, with the two pieces of text its error line must hold. Both are looked
// for as substrings, so either may be just a part of the line where the rest is not worth pinning
// down.
struct Broken {
    // Shown in the trace of a failing case and used by Named() as the key, so it must be unique.
    const char* name;
    std::function<void(ContentCopy&)> breakIt;
    std::string where; ///< file below the copy and the field, as the error line gives them
    // Part of the message that follows the place, with the offending value where the message
    // quotes it.
    std::string cause;
};

// Builds the list anew on each call. The truncated level has to stay first, because the test of
// the `--check-content` option takes it by index. SetCell counts columns from 0 and the error
// lines count from 1, so a change to column 1 is expected back as "column 2".
std::vector<Broken> BrokenCopies() {
    return {
        {"half-truncated portal level", [](ContentCopy& c) { c.Truncate("scenes/level_2.json"); },
         "scenes/level_2.json: ", "invalid JSON"},
        {"unknown scene in the level configuration",
         [](ContentCopy& c) {
             // The quotes are part of the search text, so only the complete value matches. It
             // belongs to the second level entry, hence index 1 in the expected field.
             c.Replace("assets/levels/level_config.json", "\"level_2\"", "\"level_9\"");
         },
         "assets/levels/level_config.json: _levels[1]._sceneName: ", "no scene 'level_9'"},
        {"broken sound recipe",
         [](ContentCopy& c) {
             // The new text is valid JSON with an empty voice list, so the error has to come from
             // the recipe's own rule and not from the parser.
             WriteFile(c.File("sounds/coin.json"), R"({"duration": 0.3, "voices": []})");
         },
         "sounds/coin.json: voices: ", "expected a non-empty array of voices"},
        {"zero durability",
         [](ContentCopy& c) { c.SetCell("tables/crystals.csv", "Crystal_1", 1, "0"); },
         "tables/crystals.csv: row 2, column 2: ", "expected a number above 0, got '0'"},
        {"zero capacity",
         [](ContentCopy& c) { c.SetCell("tables/crystals.csv", "Crystal_1", 2, "0"); },
         "tables/crystals.csv: row 2, column 3: ", "expected a number above 0, got '0'"},
        {"zero health", [](ContentCopy& c) { c.SetCell("tables/enemies.csv", "Enemy_1", 1, "0"); },
         "tables/enemies.csv: row 2, column 2: ", "expected a number above 0, got '0'"},
        {"zero rate of fire",
         [](ContentCopy& c) { c.SetCell("tables/enemies.csv", "Enemy_1", 3, "0"); },
         "tables/enemies.csv: row 2, column 4: ", "expected a number above 0, got '0'"},
        {"least currency above the most",
         [](ContentCopy& c) {
             // Both cells are set, so the pair is out of order whatever the shipped numbers are:
             // least 30, most 25. The error is placed at the upper bound, column 9 here and
             // "column 10" in the message.
             c.SetCell("tables/enemies.csv", "Enemy_1", 8, "30");
             c.SetCell("tables/enemies.csv", "Enemy_1", 9, "25");
         },
         "tables/enemies.csv: row 2, column 10: ",
         "the most currency (25) is below the least (30)"},
        {"missing price row",
         [](ContentCopy& c) {
             // Renames the row's key and leaves its prices alone. With the row gone under its old
             // name there is no cell to point at, so the expected place is the file alone.
             c.SetCell("tables/upgrades.csv", "Income_Price", 0, "Incomes_Price");
         },
         "tables/upgrades.csv: ", "no Income_Price row for the upgrade Income"},
        {"falling prices",
         [](ContentCopy& c) {
             // Sets two neighbouring prices, 80 and then 70. The fall is reported at the later
             // one, column 3 here and "column 4" in the message.
             c.SetCell("tables/upgrades.csv", "Speed_Price", 2, "80");
             c.SetCell("tables/upgrades.csv", "Speed_Price", 3, "70");
         },
         "tables/upgrades.csv: row 2, column 4: ", "the price falls from 80 to 70"},
        {"negative level cap",
         [](ContentCopy& c) {
             // The shipped value 3 is part of the search text: if a designer changes it, Replace
             // fails the test rather than leaving the copy unbroken.
             c.Replace("assets/upgrades/ship.json", "\"_maxLevelInCurrentGalaxy\": 3",
                       "\"_maxLevelInCurrentGalaxy\": -1");
         },
         "assets/upgrades/ship.json: _maxLevelInCurrentGalaxy: ", "expected a number >= 0, got -1"},
        {"negative gate threshold",
         [](ContentCopy& c) {
             // The pattern takes any number, so this case survives a change of the shipped
             // threshold.
             c.ReplaceMatch("scenes/main.json", "\"_requiredCoins\": \\d+", 0,
                            "\"_requiredCoins\": -250");
         },
         "#LevelController._levels[0]._requiredCoins: ", "expected a number >= 0, got -250"},
        {"gate thresholds out of order",
         [](ContentCopy& c) {
             // Match 1 is the second threshold, lowered to 1 so that it no longer rises above the
             // first. The expected cause ends in a space, which keeps a value such as 10 from
             // passing for 1.
             c.ReplaceMatch("scenes/main.json", "\"_requiredCoins\": \\d+", 1,
                            "\"_requiredCoins\": 1");
         },
         "#LevelController._levels: ", "the thresholds must rise: _levels[1]._requiredCoins 1 "},
        {"least interval above the most",
         [](ContentCopy& c) {
             // Only the upper bound changes, from 70 to 30; the shipped lower bound of 40 stays
             // and is quoted in the expected message.
             c.Replace("prefabs/world1_turrets.json", "\"_maxInterval\": 70",
                       "\"_maxInterval\": 30");
         },
         "prefabs/world1_turrets.json: Turrets/AmberPacks#HealthPackSpawner._maxInterval: ",
         "_maxInterval 30 is below _minInterval 40"},
        {"health-pack spawner that keeps none",
         [](ContentCopy& c) {
             c.Replace("prefabs/world1_turrets.json", "\"_maxCount\": 1", "\"_maxCount\": 0");
         },
         "prefabs/world1_turrets.json: Turrets/AmberPacks#HealthPackSpawner._maxCount: ",
         "expected a number above 0, got 0"},
        // Set by the world's override of a spawner template: named in the world file.
        {"crystal field that spawns none of a kind",
         [](ContentCopy& c) {
             c.ReplaceMatch("prefabs/world_1.json", "\"_count\": \\d+", 0, "\"_count\": 0");
         },
         "prefabs/world_1.json: World1/DockField#CrystalSpawner._crystalSpawns[0]._count: ",
         "expected a number above 0, got 0"},
        {"zero health of a turret",
         [](ContentCopy& c) {
             // The expected place stops at the file and the cause starts at the component, so the
             // object's path between them is left open.
             c.ReplaceMatch("prefabs/turret_1.json", "\"_health\": [0-9.]+", 0, "\"_health\": 0");
         },
         "prefabs/turret_1.json: ", "#TurretHealth._health: expected a number above 0, got 0"},
        {"quest that asks for no crystals",
         [](ContentCopy& c) {
             c.Replace("assets/quests/world1/amber_crystals.json", "\"_amount\": 10",
                       "\"_amount\": 0");
         },
         "assets/quests/world1/amber_crystals.json: _amount: ", "expected a number above 0, got 0"},
        {"quietest engine sound above the loudest",
         [](ContentCopy& c) {
             // The lower bound is changed but the error is expected at _maxVolume: as with the
             // intervals, a pair out of order is reported at its upper field. The shipped 0.55 is
             // then below 5.
             c.ReplaceMatch("assets/feedback/ship_movement.json", "\"_minVolume\": [0-9.]+", 0,
                            "\"_minVolume\": 5");
         },
         "assets/feedback/ship_movement.json: _maxVolume: ",
         "_maxVolume 0.55 is below _minVolume 5"},
        {"portal return to an unknown scene",
         [](ContentCopy& c) {
             c.Replace("prefabs/portal_return.json", "\"_sceneName\": \"main\"",
                       "\"_sceneName\": \"mian\"");
         },
         "prefabs/portal_return.json: ReturnTeleport#TeleportReturn._sceneName: ",
         "no scene 'mian' in the scene list"},
        {"portal level text with a placeholder it cannot fill",
         [](ContentCopy& c) {
             // The shipped text uses places 0 and 1; place 2 asks for a third value.
             c.Replace("scenes/level_1.json", "Mine {0}/{1} crystals", "Mine {2} crystals");
         },
         "scenes/level_1.json: Goal#LevelGoal._description: ", "'Mine {2} crystals'"},
        {"table path out of the content folder",
         [](ContentCopy& c) {
             // Climbs out of the scratch folder to a device that never reaches an end of file. The
             // expected cause is the path itself, so the table has to be refused before its
             // content is read.
             c.Replace("assets/tables/crystals.json", "\"tables/crystals.csv\"",
                       "\"../../../../../../../../dev/zero\"");
         },
         "dev/zero: ", "the table cannot be read: the path leaves the content folder"},
        {"pipe in place of a table",
         [](ContentCopy& c) {
             // The table has to go first, since mkfifo fails on a path that exists. Opening a pipe
             // for reading normally blocks until a writer comes, so a checker that opened it
             // without looking at its kind would hang this test.
             fs::remove(c.File("tables/enemies.csv"));
             ::mkfifo(c.File("tables/enemies.csv").c_str(), 0644);
         },
         "tables/enemies.csv: ", "the table cannot be read: not a regular file"},
        {"folder in place of a table",
         [](ContentCopy& c) {
             // A folder cannot be created over an existing file, so the table is removed first.
             fs::remove(c.File("tables/enemies.csv"));
             fs::create_directory(c.File("tables/enemies.csv"));
         },
         "tables/enemies.csv: ", "the table cannot be read: a folder is where the file should be"},
    };
}

// Both texts must be in the same line: the right place in one error and the right cause in another
// do not count as a match.
bool HasLine(const std::vector<std::string>& lines, const std::string& part,
             const std::string& cause) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos && l.find(cause) != std::string::npos) return true;
    return false;
}

// Puts one error on each line, for the message of a failing check.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// Registers the game's types before each test, so that the checker can build the classes that
// content names.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticState::ResetAll();
        platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
    }
    void TearDown() override { platform::StaticState::ResetAll(); }
};

// The baseline for the broken copies: with no errors in the shipped content, what a copy reports
// comes from its own change.
TEST_F(ContentCheckTest, ShippedContentHasNoErrors) {
    const auto errors = game::ContentCheck::Run(platform::ContentRoot::Path());
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

TEST_F(ContentCheckTest, EachBrokenCopyIsNamedByFileAndField) {
    for (const Broken& b : BrokenCopies()) {
        SCOPED_TRACE(b.name);
        // A fresh copy for each case, so no break can hide or add to the error of another.
        ContentCopy copy;
        b.breakIt(copy);
        const auto errors = game::ContentCheck::Run(copy.Root());
        EXPECT_TRUE(HasLine(errors, b.where, b.cause)) << Joined(errors);
        // The next ContentCopy is made from this root. If the check left it at the broken copy,
        // later cases would start from content that is already broken.
        EXPECT_EQ(platform::ContentRoot::Path(), LODESTAR_CONTENT_DIR) << "the root is put back";
    }
}

// The result refers into `cases`, so the caller has to keep that vector alive. An unknown name
// throws, which ends the test instead of quietly dropping a case.
const Broken& Named(const std::vector<Broken>& cases, const std::string& name) {
    for (const Broken& b : cases)
        if (b.name == name) return b;
    throw std::runtime_error("no broken copy '" + name + "'");
}

// Errors of every kind in one copy: a file that does not parse, a sound, a table, and the
// designer's rules on scene and template values. Each is listed once, though a world's values
// are built again in every scene and template that holds the world.
TEST_F(ContentCheckTest, EveryErrorOfACopyIsListedAtOnce) {
    const auto cases = BrokenCopies();
    std::vector<Broken> chosen;
    // Each of these changes a different file, so they can all be applied to one copy without
    // undoing each other. Their causes differ too: the table error quotes its value as '0' and the
    // crystal field's error has a bare 0, so neither text is found in the other's line.
    for (const char* name :
         {"half-truncated portal level", "broken sound recipe", "zero durability",
          "least interval above the most", "crystal field that spawns none of a kind",
          "portal return to an unknown scene"})
        chosen.push_back(Named(cases, name));
    ContentCopy copy;
    for (const Broken& b : chosen)
        b.breakIt(copy);
    const auto errors = game::ContentCheck::Run(copy.Root());
    for (const Broken& b : chosen) {
        // Counts by cause alone, so the same error repeated under another file or object is
        // noticed as well.
        size_t count = 0;
        for (const std::string& line : errors)
            count += line.find(b.cause) != std::string::npos;
        // Stricter than the test of single copies: the place must follow the full path of the
        // copy's root.
        EXPECT_TRUE(HasLine(errors, copy.Root() + "/" + b.where, b.cause)) << b.name << ":\n"
                                                                           << Joined(errors);
        EXPECT_EQ(count, 1u) << b.name << ":\n" << Joined(errors);
    }
}

// A rule whose type or field does not match the registry is reported here by name. ADD_FAILURE
// does not stop the loop, so one run lists them all.
TEST_F(ContentCheckTest, EveryDesignerRuleNamesARegisteredField) {
    for (const auto& rule : game::DesignerRules::UnknownFields())
        ADD_FAILURE() << rule.type << "." << rule.field << " is not a registered field";
}

TEST_F(ContentCheckTest, StartWithABrokenFolderEndsBeforeTheFirstFrame) {
    for (const Broken& b : BrokenCopies()) {
        SCOPED_TRACE(b.name);
        ContentCopy copy;
        b.breakIt(copy);
        // The profile is new for each case and apart from the content, so a store file found in it
        // could only come from this run.
        ScratchFolder profile;
        e2e::GameProcess game(profile.Path());
        EXPECT_EQ(game.Run({"--content", copy.Root(), "--seconds", "30"}), 2);
        const std::string err = game.Read("stderr.txt");
        // Place and cause are searched in the whole error output, not in one line as HasLine does.
        EXPECT_NE(err.find(b.where), std::string::npos) << err;
        EXPECT_NE(err.find(b.cause), std::string::npos) << err;
        EXPECT_EQ(err.find("first frame"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(profile.File("store.sqlite3"))) << "nothing was played";
    }
}

TEST_F(ContentCheckTest, CheckContentOptionListsTheErrorsAndExitsTwo) {
    ContentCopy copy;
    // The temporary list lives until the end of this statement, long enough for the call. Entry 0
    // is the truncated portal level, whose message is spelled out below.
    BrokenCopies()[0].breakIt(copy);
    ScratchFolder output;
    e2e::GameProcess check(output.Path());
    EXPECT_EQ(check.Run({"--check-content", copy.Root()}), 2);
    // The path is given in full here, from the copy's root to the file, with the cause straight
    // after it: a file that does not parse has no field to name.
    EXPECT_NE(check.Read("stderr.txt").find(copy.Root() + "/scenes/level_2.json: invalid JSON"),
              std::string::npos)
        << check.Read("stderr.txt");
}

} // namespace
