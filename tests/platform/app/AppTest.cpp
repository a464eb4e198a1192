/*
 * Runs whole App instances headless against a scratch content folder and a scratch profile, then
 * checks what they leave behind: exit codes, frame counts, the report and dump files, the log and
 * the SQLite store. The small components here are named in scene JSON, so a test steers the game
 * by writing scenes and choosing command-line options. Those components write to the store from
 * their callbacks, and CommittedInt reads the file over its own connection to tell committed
 * values from pending ones. Start comes before Run or Step, and Apps sharing a profile are
 * destroyed before the next one opens it.
 */
#include "platform/app/App.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/PublisherServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreModule.h"
#include "platform/ui/UiTypes.h"

#include "platform/content/ContentFixtures.h"
#include "platform/store/ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sqlite3.h>

namespace {

using namespace platform;

/// Counts its frames in the store, so a second run shows what the first one committed.
class FrameCounter : public Component {
public:
    static void Bind(FieldBuilder<FrameCounter>&) {}
    void OnUpdate() override {
        // An absent key has to read as 0 here: fifteen frames on a fresh profile leave exactly 15.
        KeyValueStore& store = StoreOf(GetEngine());
        store.SetInt("Frames", store.GetInt("Frames") + 1);
    }
};

/// Asks for the scene "main" in its first update and leaves a mark in the store when destroyed.
class SceneSwitcher : public Component {
public:
    static void Bind(FieldBuilder<SceneSwitcher>&) {}
    void OnUpdate() override {
        // One request per instance, should it get another update before it is destroyed.
        if (_asked) return;
        _asked = true;
        GetEngine().GetModule<SceneManager>()->LoadScene("main");
    }
    // Runs during the swap, after the frame's updates, so a commit made before the swap would miss
    // this write.
    void OnDestroy() override { StoreOf(GetEngine()).SetInt("OldSceneGone", 1); }

private:
    bool _asked = false;
};

/// Writes to the store when created, as a scene's start-up does.
class StartWriter : public Component {
public:
    static void Bind(FieldBuilder<StartWriter>&) {}
    void OnCreate() override { StoreOf(GetEngine()).SetInt("NewSceneStarted", 1); }
};

/// The value of `key` as another process reading the store file sees it; -1 when absent.
int CommittedInt(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    // Stays -1 when the open, the prepare or the lookup fails, so a missing file looks the same as
    // a missing key.
    int value = -1;
    // Read-only without the create flag: the check can neither change the save nor bring an empty
    // one into being.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        // Finalizing comes before closing, since SQLite refuses to close a connection with a live
        // statement. After a failed prepare `st` is null, which finalize accepts.
        sqlite3_finalize(st);
    }
    // Also reached after a failed open, because SQLite usually hands out a handle even then and it
    // must be released.
    sqlite3_close(db);
    return value;
}

/// Asks for the scene named in `_scene` when first run, as the start scene does for the main one.
class LoadsScene : public Component {
public:
    std::string _scene;
    // Not read by the component. It lets a scene carry an object reference that the loader has to
    // resolve, which the missing ref case below makes fail.
    ObjectRef<SceneObject> _target;
    static void Bind(FieldBuilder<LoadsScene>& b) {
        b.Field("_scene", &LoadsScene::_scene).Field("_target", &LoadsScene::_target);
    }
    void OnStart() override { GetEngine().GetModule<SceneManager>()->LoadScene(_scene); }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        // These strings are the "type" values that the scene JSON uses; a name not registered
        // fails the load.
        TypeRegistry::Get().Include([](TypeRegistry& r) {
            r.Component<FrameCounter>("FrameCounter");
            r.Component<SceneSwitcher>("SceneSwitcher");
            r.Component<StartWriter>("StartWriter");
            r.Component<LoadsScene>("LoadsScene");
        });
        // The scene an App opens when no --scene is given. Tests that need another one overwrite
        // this file before Start.
        content.Write(
            "scenes/start.json",
            R"({"objects": [{"name": "Counter", "components": [{"type": "FrameCounter"}]}]})");
        // The content root is static and would outlast the test, so TearDown puts this value back.
        previousRoot = ContentRoot::Path();
    }
    void TearDown() override {
        ContentRoot::SetPath(previousRoot);
        StaticState::ResetAll();
    }
    // Builds the options shared by the tests: no window, this test's own profile and content.
    // `extra` is appended after them.
    CommandLine Headless(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--profile", profile.Path().string(),
                                         "--content", content.Root()};
        args.insert(args.end(), extra.begin(), extra.end());
        CommandLine line;
        // Parse returns an error when it refuses the line, so false means accepted. EXPECT is used
        // because a fatal ASSERT only compiles in functions returning void.
        EXPECT_FALSE(line.Parse(args));
        return line;
    }

    // Both folders belong to the fixture, so they outlive any App local to a test body and are new
    // for each test.
    contenttest::TempContent content;
    testing_support::ScratchFolder profile;
    std::string previousRoot;
};

TEST_F(AppTest, HeadlessRunStepsFixedFramesAndWritesTheReport) {
    std::string report = profile.File("report.json");
    App app(Headless({"--seconds", "0.5", "--report", report}));
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(app.IsHeadless());
    EXPECT_EQ(app.Run(), 0);
    // Headless frames have a fixed length of 1/60 s, so 0.5 s is 30 frames however fast the
    // machine is.
    EXPECT_EQ(app.FramesRun(), 30u);

    nlohmann::json r = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(r["frames"], 30);
    EXPECT_NEAR(r["gameSeconds"].get<double>(), 0.5, 1e-4);
    EXPECT_EQ(r["scene"], "start");
    EXPECT_EQ(r["exitCode"], 0);
    // No partial file may remain beside the finished report.
    EXPECT_FALSE(std::filesystem::exists(report + ".part"));
}

TEST_F(AppTest, UiDumpListsTheLastFramesElements) {
    // The fixture registers only its own components; Canvas, RectTransform and Image come from
    // here.
    TypeRegistry::Get().Include(&RegisterUiTypes);
    content.Write("scenes/start.json", R"({"objects": [{"name": "Hud", "components": [
        {"type": "Canvas", "fields": {"_layer": "Panel"}}, {"type": "RectTransform"}],
      "children": [{"name": "Card", "components": [
        {"type": "RectTransform", "fields": {"_sizeDelta": [400, 200]}}, {"type": "Image"}]}]}]})");
    const std::string dump = profile.File("ui.json");
    App app(Headless({"--seconds", "0.1", "--window", "540x960", "--ui-dump", dump}));
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(app.Run(), 0);

    const nlohmann::json d = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(d["screen"]["width"], 540);
    // Hud has a canvas but no image, so only Card is listed.
    ASSERT_EQ(d["elements"].size(), 1u);
    const nlohmann::json& card = d["elements"][0];
    EXPECT_EQ(card["path"], "Hud/Card");
    // Card sets no layer itself; the value comes from the Canvas on its parent.
    EXPECT_EQ(card["layer"], "Panel");
    EXPECT_EQ(card["takesTaps"], true);
    EXPECT_EQ(card["control"], false);
    // The scene's 400 units become 200 pixels on this 540-wide screen, a scale of 0.5, and (540 -
    // 200) / 2 = 170 is the left edge.
    EXPECT_NEAR(card["rect"]["x"].get<double>(), 170, 1e-3); // 200 px wide, centred
    EXPECT_NEAR(card["rect"]["width"].get<double>(), 200, 1e-3);
}

TEST_F(AppTest, SecondRunOnTheSameProfileSeesWhatTheFirstStored) {
    for (int run = 1; run <= 2; ++run) {
        // Scoped to the loop body, so each App is gone before the next opens the same store.
        App app(Headless({"--seconds", "0.25"}));
        ASSERT_TRUE(app.Start());
        app.Run();
    }
    // A third engine reads the file the two runs left behind.
    App reader(Headless({"--seconds", "0"}));
    ASSERT_TRUE(reader.Start());
    EXPECT_EQ(reader.Run(), 0);
    EXPECT_EQ(reader.FramesRun(), 0u) << "zero seconds is no frame, not an endless run";
    // Two runs of 0.25 s add 15 frames each, and the reader's zero frames add none.
    EXPECT_EQ(StoreOf(reader.GetEngine()).GetInt("Frames"), 30);
}

TEST_F(AppTest, RunThatCannotHoldTheLockReadsTheSaveButNeverWritesIt) {
    {
        App first(Headless({"--seconds", "0.25"}));
        ASSERT_TRUE(first.Start());
        first.Run();
    }
    const std::string file = profile.File("store.sqlite3");
    ASSERT_EQ(CommittedInt(file, "Frames"), 15);
    // These are the bytes of the main database file only. A commit could sit in the write-ahead
    // log and leave them unchanged, which is why the end of the test also asks CommittedInt.
    const std::string before = testing_support::ReadFile(file);
    // A folder where the lock file belongs: the lock cannot be taken, so another game may be
    // writing the same save.
    std::filesystem::remove(profile.File("store.lock"));
    std::filesystem::create_directory(profile.File("store.lock"));
    App second(Headless({"--seconds", "0.25"}));
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.Run(), 0);
    // 15 from the save plus 15 frames of its own: the store still counts in memory though nothing
    // reaches the disk.
    EXPECT_EQ(StoreOf(second.GetEngine()).GetInt("Frames"), 30) << "the run starts from the save";
    EXPECT_NE(second.SavingProblem().find("lock"), std::string::npos) << second.SavingProblem();
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two binary files.
    EXPECT_TRUE(testing_support::ReadFile(file) == before) << "the save was written";
    EXPECT_EQ(CommittedInt(file, "Frames"), 15) << "a commit reached the write-ahead log";
}

TEST_F(AppTest, DamagedSaveMovedAsideIsAnnouncedWithWhereItsCopyIs) {
    testing_support::WriteFile(profile.File("store.sqlite3"), "not a database at all\n");
    App app(Headless({"--seconds", "0.25"}));
    ASSERT_TRUE(app.Start());
    app.Step();
    const std::string notice = app.StoreNotice();
    EXPECT_NE(notice.find("new game"), std::string::npos) << notice;
    // Starts false, so the test also fails when no copy was set aside at all.
    bool named = false;
    for (const auto& entry : std::filesystem::directory_iterator(profile.Path()))
        if (entry.path().filename().string().starts_with("store.corrupt-"))
            named = notice.find(entry.path().string()) != std::string::npos;
    EXPECT_TRUE(named) << notice;
    EXPECT_TRUE(app.SavingProblem().empty()) << "the fresh store saves";
}

TEST_F(AppTest, WhatASceneSwapWritesIsCommittedInTheFrameOfTheSwap) {
    content.Write(
        "scenes/start.json",
        R"({"objects": [{"name": "Switcher", "components": [{"type": "SceneSwitcher"}]}]})");
    content.Write("scenes/main.json",
                  R"({"objects": [{"name": "Writer", "components": [{"type": "StartWriter"}]}]})");
    App app(Headless({"--seconds", "1"}));
    ASSERT_TRUE(app.Start());
    app.Step(); // asks for the swap; it happens at the end of this frame
    ASSERT_EQ(app.GetEngine().GetModule<SceneManager>()->ActiveSceneName(), "main");
    // Nothing pending after a single Step means the commit came after the swap, not before it or a
    // frame later.
    EXPECT_FALSE(app.GetEngine().GetModule<StoreModule>()->Store().HasPendingWrites());
    const std::string file = profile.File("store.sqlite3");
    // Read while the App still runs: a second connection sees only what was committed.
    EXPECT_EQ(CommittedInt(file, "OldSceneGone"), 1);
    EXPECT_EQ(CommittedInt(file, "NewSceneStarted"), 1);
}

TEST_F(AppTest, StartUpFailuresEndWithTheirExitCode) {
    struct Case {
        const char* name;
        // An empty `file` writes nothing, and the content stays as the case before left it.
        std::string file, text;
        std::vector<std::string> extra;
        int code;
    };
    const Case cases[] = {
        {"scene is not JSON", "scenes/start.json", "{\"objects\": [", {}, 2},
        {"unknown component",
         "scenes/start.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {},
         2},
        {"unlisted first scene", "", "", {"--scene", "elsewhere"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.file.empty()) content.Write(c.file, c.text);
        App app(Headless(c.extra));
        EXPECT_FALSE(app.Start());
        EXPECT_EQ(app.ExitCode(), c.code);
        // Run after a failed Start returns the same code instead of entering the loop.
        EXPECT_EQ(app.Run(), c.code);
    }
}

TEST_F(AppTest, SceneThatFailsToLoadDuringTheRunIsAContentError) {
    // The first scene itself is valid and stays the same; its component asks for main.json, which
    // each case breaks differently.
    content.Write("scenes/start.json", R"({"objects": [{"name": "Loader", "components": [
        {"type": "LoadsScene", "fields": {"_scene": "main"}}]}]})");
    struct Case {
        const char* name;
        const char* text;    ///< main.json; null: the file is gone
        std::string message; ///< after the content folder's path, which --content gave
    };
    // The log is searched for each message, so it may be just a beginning: for broken JSON only
    // the path is compared and the parser's wording is left open.
    const Case cases[] = {
        {"not JSON", R"({"objects": [)", "/scenes/main.json: "},
        {"unknown component type",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/scenes/main.json: A#Nope: unknown component type 'Nope'"},
        {"missing template", R"({"objects": [{"template": "gone", "name": "A"}]})",
         "/scenes/main.json: A: unknown template 'gone'"},
        {"missing ref",
         R"({"objects": [{"name": "A", "components": [
             {"type": "LoadsScene", "fields": {"_target": {"ref": "Nowhere"}}}]}]})",
         "/scenes/main.json: A#LoadsScene._target: no object 'Nowhere' in the scene"},
        {"file deleted", nullptr, "/scenes/main.json: cannot read the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, so that the null case really finds none. Removing an
        // absent file is no error.
        std::filesystem::remove(std::filesystem::path(content.Root()) / "scenes/main.json");
        if (c.text) content.Write("scenes/main.json", c.text);
        // A folder per case keeps the log and report of one case from satisfying the checks of
        // another.
        testing_support::ScratchFolder run;
        std::string report = run.File("report.json");
        CommandLine line = Headless({"--seconds", "1", "--report", report});
        // Replaces the shared profile that Headless put in.
        line.profile = run.Path().string();
        {
            App app(line);
            ASSERT_TRUE(app.Start());
            EXPECT_EQ(app.Run(), 2);
            // One second would be 60 frames, so fewer shows the loop stopped early.
            EXPECT_LT(app.FramesRun(), 60u) << "the run ends at the failed load";
        }
        Log::SetFile("");
        const std::string log = testing_support::ReadFile(run.File("lodestar.log"));
        EXPECT_NE(log.find("[content] error: " + content.Root() + c.message), std::string::npos)
            << log;
        EXPECT_EQ(nlohmann::json::parse(std::ifstream(report))["exitCode"], 2);
    }
}

TEST_F(AppTest, ScreenshotWithoutAWindowFailsInsteadOfPretending) {
    CommandLine line;
    EXPECT_TRUE(line.Parse({"--headless", "--screenshot", "shot.png"}))
        << "the command line refuses it";
    CommandLine options = Headless({"--frames", "2"});
    // Set directly on the parsed options, because Parse refuses this combination; the App's own
    // check is what is tested from here on.
    options.screenshot = profile.File("shot.png");
    App app(options);
    ASSERT_TRUE(app.Start());
    // Code 1, where content errors give 2.
    EXPECT_EQ(app.Run(), 1);
    EXPECT_FALSE(std::filesystem::exists(profile.File("shot.png")));
}

} // namespace

namespace {

TEST_F(AppTest, AHeadlessRunReachesNoOutsideAddressUnlessATimeSourceNamesOne) {
    {
        App app(Headless({"--seconds", "1"}));
        ASSERT_TRUE(app.Start());
        auto* http = app.GetEngine().GetModule<CurlHttpClient>();
        ASSERT_TRUE(http);
        std::optional<HttpResponse> answer;
        http->Get("http://example.com/", [&](const HttpResponse& r) { answer = r; });
        // Answers are delivered while frames run. The bound turns a lost answer into a failure
        // instead of an endless loop.
        for (int i = 0; i < 10 && !answer; ++i)
            app.Step();
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->Succeeded());
        EXPECT_NE(answer->error.find("beyond this machine"), std::string::npos) << answer->error;
    }
    App told(Headless({"--seconds", "1", "--time-source", "http://time.example/"}));
    ASSERT_TRUE(told.Start());
    auto* http = told.GetEngine().GetModule<CurlHttpClient>();
    ASSERT_TRUE(http);
    // Only the options are inspected here; the test sends no request of its own and steps no
    // frame.
    EXPECT_FALSE(http->GetOptions().loopbackOnly);
    EXPECT_GT(http->GetOptions().deliverAfterPolls, 0) << "answers on a fixed frame";
}

} // namespace

namespace {

// The install's A/B sample changes what the game offers; a headless run draws it from its seed,
// so every fresh profile run with one seed plays the same game.
TEST_F(AppTest, HeadlessRunsWithOneSeedLandInOneSample) {
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(seed);
        std::optional<bool> first;
        // Six runs, because a single pair could agree by luck: an even draw would still give six
        // equal results once in 32.
        for (int run = 0; run < 6; ++run) {
            // A fresh profile each time, so no earlier run's stored state can decide the sample.
            // Headless would reuse the shared one.
            testing_support::ScratchFolder fresh;
            CommandLine line;
            ASSERT_FALSE(line.Parse({"--headless", "--profile", fresh.Path().string(), "--content",
                                     content.Root(), "--seed", seed, "--seconds", "0"}));
            App app(line);
            ASSERT_TRUE(app.Start());
            auto* services = app.GetEngine().GetModule<PublisherServices>();
            ASSERT_TRUE(services);
            const bool inSample = services->IsInSample("OnlyTickets");
            // Runs are compared only within one seed. Which value a seed gives, and whether seeds
            // differ, is left open.
            if (!first) first = inSample;
            EXPECT_EQ(inSample, *first) << "run " << run;
        }
    }
}

} // namespace
