/*
 * Checks how the data folder is chosen, created and refused. Locate gets the profile and both
 * environment values as arguments, so its order of choice is tested without touching the real
 * environment, while the other tests build a DataFolder inside a ScratchFolder.
 */
#include "platform/store/DataFolder.h"

#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::LogCapture;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

namespace fs = std::filesystem;

TEST(DataFolder, LocateFollowsProfileThenXdgThenHome) {
    struct Case {
        const char* name;
        std::string profile;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // A null pointer stands for an unset variable. A relative XDG path is passed over, as the XDG
    // rules ask, but a relative profile was given on purpose and stays. With nothing usable the
    // answer is an empty path.
    const std::vector<Case> cases = {
        {"profile wins", "/p/dir", "/xdg", "/home/u", "/p/dir"},
        {"relative profile kept as given", "saves", "/xdg", "/home/u", "saves"},
        {"xdg", "", "/xdg", "/home/u", "/xdg/lodestar"},
        {"empty xdg ignored", "", "", "/home/u", "/home/u/.local/share/lodestar"},
        {"relative xdg ignored", "", "xdg", "/home/u", "/home/u/.local/share/lodestar"},
        {"unset xdg", "", nullptr, "/home/u", "/home/u/.local/share/lodestar"},
        {"nothing", "", nullptr, nullptr, ""},
        {"empty home", "", nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFolder::Locate(c.profile, c.xdg, c.home), c.expected);
    }
}

TEST(DataFolder, CreatesNestedProfileFolderAndNamesItsFiles) {
    ScratchFolder scratch;
    const fs::path profile = scratch.Path() / "a" / "b";
    // The added slash must be dropped: std::filesystem holds "a/b/" and "a/b" to be different
    // paths, so the comparison with profile would fail.
    DataFolder folder(profile.string() + "/");
    ASSERT_TRUE(folder.IsValid());
    EXPECT_TRUE(fs::is_directory(profile));
    EXPECT_EQ(folder.Path(), profile);
    EXPECT_EQ(folder.StorePath(), (profile / "store.sqlite3").string());
    EXPECT_EQ(folder.AnalyticsPath(), (profile / "analytics.ndjson").string());
    EXPECT_EQ(folder.LogPath(), (profile / "lodestar.log").string());
}

TEST(DataFolder, ProfileThatIsAFileIsInvalidWithAWarning) {
    ScratchFolder scratch;
    LogCapture log(scratch);
    // A plain file already has the name, so no folder can be made there.
    WriteFile(scratch.File("taken"), "x");
    DataFolder folder(scratch.File("taken"));
    EXPECT_FALSE(folder.IsValid());
    EXPECT_NE(log.Text().find("cannot use data folder"), std::string::npos);
}
