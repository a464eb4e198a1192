#include "ContentFixtures.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Get().Include(&RegisterTestTypes);
        HookLog().clear();
        Log::SetQuiet(true);
        content.Write("prefabs/levels/portal.json", R"({"name": "Portal", "position": [4, 0, 9],
            "components": [{"type": "Marker", "fields": {"_tag": "root", "_peer": {"ref": "Exit"}}}],
            "children": [{"name": "Exit", "components": [{"type": "Marker", "fields": {"_tag": "exit"}}]}]})");
        content.Write("prefabs/broken.json", R"({"name": "Broken", "children": [
            {"name": "Fine", "components": [{"type": "Marker"}]},
            {"name": "Bad", "components": [{"type": "Marker", "fields": {"_peer": {"ref": "Nowhere"}}}]}]})");
        ASSERT_TRUE(db.LoadAll());
    }
    void TearDown() override { Log::SetQuiet(false); }

    TempContent content;
    AssetDatabase db{content.Root()};
    Engine engine;
    SceneManager& scenes = engine.AddModule<SceneManager>(engine, db);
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

} // namespace
