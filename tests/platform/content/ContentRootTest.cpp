/*
 * Checks that content reads stay inside the content folder and that deep nesting ends in an error
 * instead of exhausting the stack. The first test fills a temporary folder with plain files,
 * links, a pipe and an oversized file, then compares the exact problem text ReadBelow gives for
 * each path. The nesting tests feed generated JSON to ParseContent directly and through a full
 * scene load. One test changes the static content path and has to put it back for the tests that
 * follow.
 */
#include "platform/content/ContentRoot.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentFixtures.h"
#include "platform/content/ContentJson.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using namespace platform;
namespace fs = std::filesystem;

/// `depth` arrays or objects, one inside the other.
std::string Nested(bool objects, size_t depth) {
    // The innermost pair adds a level of its own: a depth of 2 gives [[[]]], which is three
    // levels.
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += objects ? "{\"a\":" : "[";
    text += objects ? "{}" : "[]";
    for (size_t i = 0; i < depth; ++i)
        text += objects ? "}" : "]";
    return text;
}

TEST(ContentRoot, ReadsOnlyRegularFilesInsideTheFolderUpToTheSizeLimit) {
    contenttest::TempContent content;
    const fs::path root = content.Root();
    content.Write("tables/ok.csv", "a;b\n");
    // Lands beside the content folder, so the "../" and "up/" cases aim at a file that exists and
    // a refusal cannot be mistaken for a missing file. Being outside the folder, it is removed by
    // hand at the end.
    content.Write("../lodestar-outside.txt", "outside");
    fs::create_directories(root / "tables/folder.csv");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test.
    ASSERT_EQ(::mkfifo((root / "tables/pipe.csv").c_str(), 0644), 0);
    // This device never reaches an end of file, so a reader that followed the link could not rely
    // on one to stop.
    fs::create_symlink("/dev/zero", root / "tables/zero.csv");
    fs::create_symlink("/etc/passwd", root / "tables/passwd.csv");
    // A relative target is resolved from the link's own folder, so this leads to tables/ok.csv and
    // may be read.
    fs::create_symlink("ok.csv", root / "tables/alias.csv");
    // "up/lodestar-outside.txt" has no ".." in it yet ends outside the folder, which only
    // resolving the link can reveal.
    fs::create_directory_symlink(root.parent_path(), root / "up");
    fs::create_directory_symlink(root / "tables", root / "same");
    { std::ofstream big(root / "tables/big.csv"); }
    // One byte past the limit is the smallest size that must be refused.
    fs::resize_file(root / "tables/big.csv", ContentRoot::MaxFileBytes + 1);

    struct Case {
        const char* relative;
        const char* problem; ///< empty: read
    };
    // The wording tells two checks apart. A ".." is refused from the path's text, even in
    // "tables/../tables/ok.csv", which would end inside; a link is judged by where it leads.
    const Case cases[] = {
        {"tables/ok.csv", ""},
        {"tables/../tables/ok.csv", "the path leaves the content folder"},
        {"../lodestar-outside.txt", "the path leaves the content folder"},
        {"tables/../../../../../../../../dev/zero", "the path leaves the content folder"},
        {"/etc/passwd", "not a path inside the content folder"},
        {"tables/zero.csv", "the path leads out of the content folder"},
        {"tables/passwd.csv", "the path leads out of the content folder"},
        {"up/lodestar-outside.txt", "the path leads out of the content folder"},
        {"tables/alias.csv", ""},
        {"same/ok.csv", ""},
        {"same/alias.csv", ""},
        {"./tables/ok.csv", ""},
        {"tables/folder.csv", "a folder is where the file should be"},
        {"tables/pipe.csv", "not a regular file"}, // and no wait for a writer
        {"tables/big.csv", "the file is larger than 16 MiB"},
        {"tables/missing.csv", "cannot read the file (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        std::string problem;
        auto text = ContentRoot::ReadBelow(content.Root(), c.relative, &problem);
        // `problem` is new for each case, so an empty expectation also shows that a successful
        // read reports nothing.
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(text.has_value(), std::string(c.problem).empty());
    }
    fs::remove(root.parent_path() / "lodestar-outside.txt");
}

TEST(ContentRoot, MessagesNameTheFolderGivenInsteadOfTheShippedOne) {
    const std::string shipped = ContentRoot::Path();
    EXPECT_EQ(ContentRoot::DisplayName("scenes/main.json"), "content/scenes/main.json");
    // The trailing slash is deliberate input: the displayed name below must still have a single
    // slash at the join.
    ContentRoot::SetPath("/tmp/my-content/");
    EXPECT_EQ(ContentRoot::DisplayName("scenes/main.json"), "/tmp/my-content/scenes/main.json");
    ContentRoot::SetPath(shipped);
}

TEST(ContentJson, NestingPastTheLimitIsAContentErrorNotACrash) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    // Nested adds one level, so MaxNesting - 1 gives exactly the 64 levels allowed and MaxNesting
    // gives 65, the first depth refused.
    const Case cases[] = {
        {"arrays at the limit", Nested(false, detail::MaxNesting - 1), true},
        {"arrays one past", Nested(false, detail::MaxNesting), false},
        {"arrays 87,000 deep", Nested(false, 87000), false},
        {"objects 50,000 deep", Nested(true, 50000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Json doc = detail::ParseContent(c.text, "content/scenes/deep.json");
            EXPECT_TRUE(c.ok) << "accepted";
        } catch (const detail::ContentFailure& f) {
            EXPECT_FALSE(c.ok) << f.what();
            EXPECT_EQ(f.Error().Message(),
                      "content/scenes/deep.json: arrays and objects nest deeper than 64 levels");
        }
    }
}

TEST(ContentJson, SceneWithChildrenNestedThirtyThousandDeepIsRefusedAtLoad) {
    TypeRegistry::Get().Include(&contenttest::RegisterTestTypes);
    contenttest::TempContent content;
    std::string scene = R"({"objects": [)";
    // Each child opens an object and an array, so 30,000 children plus the outer object and array
    // nest 60,002 levels deep.
    for (int i = 0; i < 30000; ++i)
        scene += R"({"name": "N", "children": [)";
    for (int i = 0; i < 30000; ++i)
        scene += "]}";
    scene += "]}";
    content.Write("scenes/start.json", scene);
    AssetDatabase db{content.Root()};
    // Loading the database succeeds with the bad scene on disk; the refusal comes from
    // LoadSceneNow.
    ASSERT_TRUE(db.LoadAll());
    Engine engine(1);
    auto& scenes = engine.AddModule<SceneManager>(engine, db);
    ContentStatus s = scenes.LoadSceneNow("start");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.Error().Message(),
              "content/scenes/start.json: arrays and objects nest deeper than 64 levels");
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

} // namespace
