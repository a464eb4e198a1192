// The content checker on copies of the shipped content, each broken as a designer might break
// it: every case is found before play, by `lodestar --check-content` and by a start with
// `--content`, which ends with exit code 2 and the file and field before its first frame.
#include "game/ContentCheck.h"

#include "e2e/GameProcess.h"
#include "game/GameTypes.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticState.h"
#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

/// A copy of the shipped content in a scratch folder, to break.
class ContentCopy {
public:
    ContentCopy() { fs::copy(platform::ContentRoot::Path(), Root(), fs::copy_options::recursive); }
    std::string Root() const { return (_folder.Path() / "content").string(); }
    std::string File(const std::string& relative) const { return Root() + "/" + relative; }
    /// Replaces the first `from` in the file by `to`; fails the test when `from` is not there.
    void Replace(const std::string& relative, const std::string& from, const std::string& to) {
        std::string text = ReadFile(File(relative));
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << relative << " has no '" << from << "'";
        WriteFile(File(relative), text.replace(at, from.size(), to));
    }
    void Truncate(const std::string& relative) {
        fs::resize_file(File(relative), fs::file_size(File(relative)) / 2);
    }

private:
    ScratchFolder _folder;
};

struct Broken {
    const char* name;
    std::function<void(ContentCopy&)> breakIt;
    std::string where; ///< file below the copy and the field, as the error line gives them
    std::string cause;
};

std::vector<Broken> BrokenCopies() {
    return {
        {"half-truncated portal level", [](ContentCopy& c) { c.Truncate("scenes/level_2.json"); },
         "scenes/level_2.json: ", "invalid JSON"},
        {"unknown scene in the level configuration",
         [](ContentCopy& c) {
             c.Replace("assets/levels/level_config.json", "\"level_2\"", "\"level_9\"");
         },
         "assets/levels/level_config.json: _levels[1]._sceneName: ", "no scene 'level_9'"},
        {"broken sound recipe",
         [](ContentCopy& c) {
             WriteFile(c.File("sounds/coin.json"), R"({"duration": 0.3, "voices": []})");
         },
         "sounds/coin.json: voices: ", "expected a non-empty array of voices"},
        {"zero durability",
         [](ContentCopy& c) { c.Replace("tables/crystals.csv", "Crystal_1;3;", "Crystal_1;0;"); },
         "tables/crystals.csv: row 2, column 2: ", "expected a number above 0, got '0'"},
        {"zero capacity",
         [](ContentCopy& c) {
             c.Replace("tables/crystals.csv", "Crystal_1;3;1;", "Crystal_1;3;0;");
         },
         "tables/crystals.csv: row 2, column 3: ", "expected a number above 0, got '0'"},
        {"zero health",
         [](ContentCopy& c) { c.Replace("tables/enemies.csv", "Enemy_1;40;", "Enemy_1;0;"); },
         "tables/enemies.csv: row 2, column 2: ", "expected a number above 0, got '0'"},
        {"zero rate of fire",
         [](ContentCopy& c) {
             c.Replace("tables/enemies.csv", "Enemy_1;40;12;1,5;", "Enemy_1;40;12;0;");
         },
         "tables/enemies.csv: row 2, column 4: ", "expected a number above 0, got '0'"},
        {"least currency above the most",
         [](ContentCopy& c) { c.Replace("tables/enemies.csv", ";12;25", ";30;25"); },
         "tables/enemies.csv: row 2, column 10: ",
         "the most currency (25) is below the least (30)"},
        {"missing price row",
         [](ContentCopy& c) {
             c.Replace("tables/upgrades.csv", "Income_Price;", "Incomes_Price;");
         },
         "tables/upgrades.csv: ", "no Income_Price row for the upgrade Income"},
        {"falling prices",
         [](ContentCopy& c) {
             c.Replace("tables/upgrades.csv", "Speed_Price;0;80;140;", "Speed_Price;0;80;70;");
         },
         "tables/upgrades.csv: row 2, column 4: ", "the price falls from 80 to 70"},
        {"negative level cap",
         [](ContentCopy& c) {
             c.Replace("assets/upgrades/ship.json", "\"_maxLevelInCurrentGalaxy\": 3",
                       "\"_maxLevelInCurrentGalaxy\": -1");
         },
         "assets/upgrades/ship.json: _maxLevelInCurrentGalaxy: ", "expected a number >= 0, got -1"},
        {"negative gate threshold",
         [](ContentCopy& c) {
             c.Replace("scenes/main.json", "\"_requiredCoins\": 250", "\"_requiredCoins\": -250");
         },
         "#LevelController._levels[0]._requiredCoins: ", "expected a number >= 0, got -250"},
        {"gate thresholds out of order",
         [](ContentCopy& c) {
             c.Replace("scenes/main.json", "\"_requiredCoins\": 900", "\"_requiredCoins\": 100");
         },
         "#LevelController._levels: ", "the thresholds must rise: _levels[1]._requiredCoins 100"},
        {"portal level text with a placeholder it cannot fill",
         [](ContentCopy& c) {
             c.Replace("scenes/level_1.json", "Mine {0}/{1} crystals", "Mine {2} crystals");
         },
         "scenes/level_1.json: Goal#LevelGoal._description: ", "'Mine {2} crystals'"},
        {"table path out of the content folder",
         [](ContentCopy& c) {
             c.Replace("assets/tables/crystals.json", "\"tables/crystals.csv\"",
                       "\"../../../../../../../../dev/zero\"");
         },
         "dev/zero: ", "the table cannot be read: the path leaves the content folder"},
        {"pipe in place of a table",
         [](ContentCopy& c) {
             fs::remove(c.File("tables/enemies.csv"));
             ::mkfifo(c.File("tables/enemies.csv").c_str(), 0644);
         },
         "tables/enemies.csv: ", "the table cannot be read: not a regular file"},
        {"folder in place of a table",
         [](ContentCopy& c) {
             fs::remove(c.File("tables/enemies.csv"));
             fs::create_directory(c.File("tables/enemies.csv"));
         },
         "tables/enemies.csv: ", "the table cannot be read: a folder is where the file should be"},
    };
}

bool HasLine(const std::vector<std::string>& lines, const std::string& part,
             const std::string& cause) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos && l.find(cause) != std::string::npos) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticState::ResetAll();
        platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
    }
    void TearDown() override { platform::StaticState::ResetAll(); }
};

TEST_F(ContentCheckTest, ShippedContentHasNoErrors) {
    const auto errors = game::ContentCheck::Run(platform::ContentRoot::Path());
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

TEST_F(ContentCheckTest, EachBrokenCopyIsNamedByFileAndField) {
    for (const Broken& b : BrokenCopies()) {
        SCOPED_TRACE(b.name);
        ContentCopy copy;
        b.breakIt(copy);
        const auto errors = game::ContentCheck::Run(copy.Root());
        EXPECT_TRUE(HasLine(errors, b.where, b.cause)) << Joined(errors);
        EXPECT_EQ(platform::ContentRoot::Path(), LODESTAR_CONTENT_DIR) << "the root is put back";
    }
}

TEST_F(ContentCheckTest, EveryErrorOfACopyIsListedAtOnce) {
    const auto cases = BrokenCopies();
    ContentCopy copy;
    for (const Broken& b : {cases[0], cases[2], cases[3]})
        b.breakIt(copy);
    const auto errors = game::ContentCheck::Run(copy.Root());
    for (const Broken& b : {cases[0], cases[2], cases[3]})
        EXPECT_TRUE(HasLine(errors, copy.Root() + "/" + b.where, b.cause)) << b.name << ":\n"
                                                                           << Joined(errors);
}

TEST_F(ContentCheckTest, StartWithABrokenFolderEndsBeforeTheFirstFrame) {
    for (const Broken& b : BrokenCopies()) {
        SCOPED_TRACE(b.name);
        ContentCopy copy;
        b.breakIt(copy);
        ScratchFolder profile;
        e2e::GameProcess game(profile.Path());
        EXPECT_EQ(game.Run({"--content", copy.Root(), "--seconds", "30"}), 2);
        const std::string err = game.Read("stderr.txt");
        EXPECT_NE(err.find(b.where), std::string::npos) << err;
        EXPECT_NE(err.find(b.cause), std::string::npos) << err;
        EXPECT_EQ(err.find("first frame"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(profile.File("store.sqlite3"))) << "nothing was played";
    }
}

TEST_F(ContentCheckTest, CheckContentOptionListsTheErrorsAndExitsTwo) {
    ContentCopy copy;
    BrokenCopies()[0].breakIt(copy);
    ScratchFolder output;
    e2e::GameProcess check(output.Path());
    EXPECT_EQ(check.Run({"--check-content", copy.Root()}), 2);
    EXPECT_NE(check.Read("stderr.txt").find(copy.Root() + "/scenes/level_2.json: invalid JSON"),
              std::string::npos)
        << check.Read("stderr.txt");
}

} // namespace
