#include "ContentFixtures.h"

#include <gtest/gtest.h>
#include <string>

using namespace contenttest;

namespace {

class SceneManagerTest : public support::SceneTest {
protected:
    void SetUp() override {
        Include(&RegisterTestTypes);
        SceneTest::SetUp();
        HookLog().clear();
        content.Write("prefabs/levels/portal.json", R"({"name": "Portal", "position": [4, 0, 9],
            "components": [{"type": "Marker", "fields": {"_tag": "root", "_peer": {"ref": "Exit"}}}],
            "children": [{"name": "Exit", "components": [{"type": "Marker", "fields": {"_tag": "exit"}}]}]})");
        content.Write("prefabs/broken.json", R"({"name": "Broken", "children": [
            {"name": "Fine", "components": [{"type": "Marker"}]},
            {"name": "Bad", "components": [{"type": "Marker", "fields": {"_peer": {"ref": "Nowhere"}}}]}]})");
        LoadContent();
    }
};

TEST_F(SceneManagerTest, InstantiatesATemplateByPathBelowAParentAtItsOwnPose) {
    SceneObject& holder = engine.CreateObject("Holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    SceneObject* root = nullptr;
    const ContentStatus s = scenes.Instantiate("levels/portal", &holder, root);
    ASSERT_TRUE(s) << s.Error().Message();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Portal");
    EXPECT_EQ(root->Parent(), &holder);
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vec3(4, 0, 9));
    EXPECT_EQ(root->GetTransform().Position(), Vec3(14, 0, 9));
    // References inside the template are set before the hooks run, and the hooks have run.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"create:root>exit", "enable:root", "create:exit",
                                                   "enable:exit"}));
}

TEST_F(SceneManagerTest, InstantiateHandsBackTheContentErrorAndBuildsNothing) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"levels/missing", "content/prefabs/levels/missing.json: no template 'levels/missing'"},
        {"broken", "content/prefabs/broken.json: Broken/Bad#Marker._peer: no object 'Nowhere' in "
                   "the template"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* root = &engine.CreateObject("Stale");
        const ContentStatus s = scenes.Instantiate(c.name, nullptr, root);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.Error().Message(), c.message);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(engine.FindObject("Broken", true), nullptr);
        EXPECT_EQ(engine.FindObject("Fine", true), nullptr);
        EXPECT_TRUE(HookLog().empty());
    }
}

// The first load checks every template, the ones its scene builds by that build: a broken one is
// refused with its own message however the scene uses it, even when an override of the scene
// replaces the broken reference, and before an error of the scene itself.
TEST_F(SceneManagerTest, FirstLoadRefusesABrokenTemplateHoweverTheSceneUsesIt) {
    content.Write("prefabs/holder.json",
                  R"({"name": "Holder", "children": [{"template": "broken"}]})");
    const struct {
        const char* name;
        const char* objects;
    } cases[] = {
        {"unused", R"({"name": "Plain"})"},
        {"instanced", R"({"template": "broken"})"},
        {"nested", R"({"template": "holder"})"},
        {"broken reference overridden",
         R"({"template": "broken", "overrides": {"Bad#Marker._peer": null}})"},
        {"in a table, overridden",
         R"({"name": "Base", "children": [{"template": "broken", "columns": ["name", "Bad#Marker._peer"],
             "rows": [["A", null]]}]})"},
        {"the scene broken too", R"({"name": "Plain", "components": [{"type": "Nope"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentStatus s = LoadScene("main", c.objects);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.Error().Message(),
                  "content/prefabs/broken.json: Broken/Bad#Marker._peer: no object 'Nowhere' in "
                  "the template");
        EXPECT_EQ(engine.ObjectCount(), 0u) << "a refused load leaves no objects behind";
        EXPECT_TRUE(HookLog().empty());
    }
    // Mended, the same scene loads; the template is checked again because it never passed.
    content.Write("prefabs/broken.json", R"({"name": "Broken", "children": [{"name": "Bad"}]})");
    WriteScene("main", R"({"template": "holder"})");
    AssetDatabase mended(content.Root());
    ASSERT_TRUE(mended.LoadAll());
    Engine fresh;
    auto& manager = fresh.AddModule<SceneManager>(fresh, mended);
    const ContentStatus s = manager.LoadSceneNow("main");
    EXPECT_TRUE(s) << s.Error().Message();
}

// A scene of `roots` root objects named Root0.., each with `children` children; the last root's
// Marker points at the first root's, so references are resolved across the whole scene.
std::string WideScene(int roots, int children) {
    std::string objects;
    for (int r = 0; r < roots; ++r) {
        std::string kids;
        for (int c = 0; c < children; ++c)
            kids += std::string(c ? "," : "") + R"({"name": "Child)" + std::to_string(c) + R"("})";
        std::string peer = r == roots - 1 ? R"(, "_peer": {"ref": "Root0"})" : "";
        objects += std::string(r ? "," : "") + R"({"name": "Root)" + std::to_string(r) +
                   R"(", "components": [{"type": "Marker", "fields": {"_tag": "r)" +
                   std::to_string(r) + "\"" + peer + "}}], \"children\": [" + kids + "]}";
    }
    return R"({"objects": [)" + objects + "]}";
}

class SceneBackgroundLoadTest : public support::SceneTest {
protected:
    void SetUp() override {
        Include(&RegisterTestTypes);
        SceneTest::SetUp();
        LoadContent();
        ASSERT_TRUE(LoadScene("start", R"({"name": "Tutorial",
            "components": [{"type": "Marker", "fields": {"_tag": "tutorial"}}]})"));
        HookLog().clear();
    }
    void Frame() { engine.Frame(1.0f / 60); }
};

// The held-back load is spread over frames by object count, runs no hook and stays out of every
// search of the running scene until it is let in; then it replaces that scene in one frame.
TEST_F(SceneBackgroundLoadTest, BuildsOverFramesUnseenAndSwapsInOnceAllowed) {
    // A quarter of a frame's objects a root: four roots a frame, two frames in all.
    const int roots = 8,
              children = static_cast<int>(SceneManager::BackgroundObjectsPerFrame) / 4 - 1;
    content.Write("scenes/main.json", WideScene(roots, children));
    auto load = scenes.LoadSceneAsync("main", false);
    ASSERT_FALSE(load->Failed());
    EXPECT_EQ(load->Progress(), 0);

    const size_t before = engine.ObjectCount();
    Frame();
    EXPECT_EQ(engine.ObjectCount() - before, SceneManager::BackgroundObjectsPerFrame);
    EXPECT_FALSE(load->IsBuilt());
    EXPECT_FLOAT_EQ(load->Progress(), 0.25f);
    Frame();
    EXPECT_TRUE(load->IsBuilt());
    EXPECT_FLOAT_EQ(load->Progress(), 0.5f);
    for (int i = 0; i < 10; ++i)
        Frame();

    EXPECT_TRUE(HookLog().empty()) << HookLog().front();
    EXPECT_EQ(engine.FindObject("Root0", true), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 1u); // the running scene's own
    EXPECT_EQ(scenes.ActiveSceneName(), "start");
    EXPECT_FALSE(load->IsDone());

    load->AllowActivation(true);
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_EQ(scenes.ActiveSceneName(), "main");
    EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
    EXPECT_EQ(engine.FindObject("Tutorial", true), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), static_cast<size_t>(roots));
    ASSERT_FALSE(HookLog().empty());
    EXPECT_EQ(HookLog().front(), "destroy:tutorial");
    EXPECT_NE(std::find(HookLog().begin(), HookLog().end(), "create:r7>r0"), HookLog().end());
}

// Let in before it is built, the load finishes its build in that frame and swaps in at its end.
TEST_F(SceneBackgroundLoadTest, AllowedBeforeItIsBuiltItFinishesInThatFrame) {
    content.Write("scenes/main.json", WideScene(12, 99));
    auto load = scenes.LoadSceneAsync("main", false);
    Frame();
    ASSERT_FALSE(load->IsBuilt());
    load->AllowActivation(true);
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(scenes.ActiveSceneName(), "main");
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 12u);
}

// A content error part way through the build is reported through the handle and leaves nothing
// of the new scene behind; the running scene goes on.
TEST_F(SceneBackgroundLoadTest, ContentErrorMidBuildFailsTheLoadAndLeavesNothingBehind) {
    const struct {
        const char* scene;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
         "unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Marker",
            "fields": {"_peer": {"ref": "Nowhere"}}}]}]})",
         "no object 'Nowhere'"},
        {R"({"objects": 3})", "expected an array of objects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        content.Write("scenes/main.json", c.scene);
        auto load = scenes.LoadSceneAsync("main", true);
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_TRUE(load->Failed());
        EXPECT_TRUE(load->IsDone());
        if (load->Failed()) {
            EXPECT_NE(load->Error().Message().find(c.message), std::string::npos)
                << load->Error().Message();
        }
        EXPECT_EQ(engine.FindObject("A", true), nullptr);
        EXPECT_EQ(scenes.ActiveSceneName(), "start");
        EXPECT_NE(engine.FindObject("Tutorial"), nullptr);
    }
    auto unknown = scenes.LoadSceneAsync("nowhere", true);
    EXPECT_TRUE(unknown->Failed());
}

// A plain load of the scene a background load holds lets that load in instead of building the
// scene a second time, in the same frame; a cancelled load leaves nothing behind.
TEST_F(SceneBackgroundLoadTest, PlainLoadOfAHeldSceneSwapsInTheHeldBuild) {
    content.Write("scenes/main.json", WideScene(3, 9));
    auto load = scenes.LoadSceneAsync("main", false);
    Frame();
    ASSERT_TRUE(load->IsBuilt());
    const size_t built = engine.ObjectCount();
    scenes.LoadScene(1); // main's build index
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_EQ(scenes.ActiveSceneName(), "main");
    // The tutorial's object is gone and no second copy of main was built.
    EXPECT_EQ(engine.ObjectCount(), built - 1);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 3u);
}

TEST_F(SceneBackgroundLoadTest, CancelledLoadIsDroppedAndTheSceneStays) {
    for (const bool built : {false, true}) {
        SCOPED_TRACE(built ? "built" : "part built");
        content.Write("scenes/main.json", built ? WideScene(3, 9) : WideScene(12, 99));
        const size_t before = engine.ObjectCount();
        auto load = scenes.LoadSceneAsync("main", false);
        Frame();
        ASSERT_EQ(load->IsBuilt(), built);
        scenes.CancelLoad(*load);
        EXPECT_TRUE(load->IsDone());
        ASSERT_TRUE(load->Failed());
        EXPECT_NE(load->Error().Message().find("cancelled"), std::string::npos);
        EXPECT_EQ(engine.ObjectCount(), before);
        load->AllowActivation(true);
        Frame();
        EXPECT_EQ(scenes.ActiveSceneName(), "start");
        EXPECT_NE(engine.FindObject("Tutorial"), nullptr);
        EXPECT_TRUE(HookLog().empty());
    }
}

// A scene loaded straight away while a background load is under way replaces it: the partly
// built scene is destroyed and its handle reports the replacement.
TEST_F(SceneBackgroundLoadTest, DirectLoadReplacesAPartlyBuiltBackgroundLoad) {
    content.Write("scenes/main.json", WideScene(12, 99));
    content.Write("scenes/bad.json", R"({"objects": [{"name": "Other"}]})");
    auto load = scenes.LoadSceneAsync("main", false);
    Frame();
    ASSERT_FALSE(load->IsBuilt());
    scenes.LoadScene("bad");
    Frame();
    EXPECT_EQ(scenes.ActiveSceneName(), "bad");
    EXPECT_TRUE(load->Failed());
    EXPECT_EQ(engine.FindObject("Root0", true), nullptr);
    EXPECT_EQ(engine.FindObject("Child5", true), nullptr);
    Frame();
    EXPECT_EQ(engine.FindObject("Root11", true), nullptr);
}

} // namespace
