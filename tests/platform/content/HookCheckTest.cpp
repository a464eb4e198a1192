// The scene load's hook check: a scene whose components call a required hook that nothing in
// the scene (or kept across loads) binds is refused under the development policy and loads with
// a warning under the release one; optional hooks and inactive binders are taken as declared.
#include "platform/content/HookCheck.h"
#include "ContentFixtures.h"
#include "platform/core/Hook.h"
#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>
#include <string>

using namespace contenttest;

namespace {

// Declared without an OptionalHook, so a component that declares it calls this hook makes a scene
// need a binder. The chime below is called by the same Bell and bound by nothing here, yet it
// appears in no expected error.
Hook<void()> ring{"Bell.Ring"};
Hook<void()> chime{"Bell.Chime", OptionalHook{"a bell without a chime stays quiet"}};

/// Calls both hooks; the chime is optional.
class Bell : public Component {
public:
    static void Bind(FieldBuilder<Bell>& b) { b.Calls(ring).Calls(chime); }
};

/// Binds the bell's ring while it runs.
class Ringer : public Component {
public:
    // The load check goes by this declaration, not by the Bind call in OnCreate. That is why the
    // inactive Keeper satisfies it although its OnCreate has not run at load.
    static void Bind(FieldBuilder<Ringer>& b) { b.Binds(ring); }
    void OnCreate() override {
        _ring = ring.Bind([] {});
    }

private:
    Hook<void()>::Binding _ring;
};

void RegisterHookTypes(TypeRegistry& r) {
    r.Component<Bell>("Bell");
    r.Component<Ringer>("Ringer");
}

class HookCheckTest : public support::SceneTest {
protected:
    // The empty scene "start" is what the tests return to, and what must still be active after a
    // refusal.
    void SetUp() override {
        Include(&RegisterTestTypes);
        Include(&RegisterHookTypes);
        SceneTest::SetUp();
        WriteScene("start", "");
        LoadContent();
    }
};

TEST_F(HookCheckTest, ASceneThatCallsAnUnboundRequiredHookIsRefused) {
    // The refusals expected below hold only under this policy; with Warn the same scenes would
    // load and ASSERT_FALSE(s) would fail.
    ASSERT_EQ(scenes.GetUnboundHooks(), UnboundHooks::Refuse) << "tests run the development policy";
    const struct {
        const char* name;
        const char* objects;
        const char* error; // "" when the scene loads
    } cases[] = {
        {"binder beside the caller",
         R"({"name": "Tower", "components": [{"type": "Bell"}, {"type": "Ringer"}]})", ""},
        {"binder on an inactive object that starts later",
         R"({"name": "Tower", "components": [{"type": "Bell"}]},
            {"name": "Keeper", "active": false, "components": [{"type": "Ringer"}]})",
         ""},
        {"no binder",
         R"({"name": "Tower", "children": [{"name": "Belfry", "components": [{"type": "Bell"}]}]})",
         "content/scenes/main.json: Tower/Belfry#Bell: calls the hook Bell.Ring, which nothing in "
         "the scene binds"},
        {"caller on an inactive object",
         R"({"name": "Tower", "active": false, "components": [{"type": "Bell"}]})",
         "content/scenes/main.json: Tower#Bell: calls the hook Bell.Ring, which nothing in the "
         "scene binds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Going back to the empty scene removes the Tower of the case before. Without it, "no
        // binder" would still find the Tower that the inactive-binder case loaded, and the check
        // that nothing is left would prove nothing.
        ASSERT_TRUE(scenes.LoadSceneNow("start")) << "an empty scene to start from";
        const ContentStatus s = LoadScene("main", c.objects);
        if (!*c.error) {
            EXPECT_TRUE(s) << s.Error().Message();
            EXPECT_NE(engine.FindObject("Tower", true), nullptr);
            continue;
        }
        ASSERT_FALSE(s);
        EXPECT_EQ(s.Error().Message(), c.error);
        EXPECT_EQ(engine.FindObject("Tower", true), nullptr) << "nothing of the scene is left";
        EXPECT_EQ(scenes.ActiveSceneName(), "start") << "the current scene stays";
    }
}

// Tower has a Bell and no Ringer in its own file, content that is refused on its own. Here it
// loads because the Ringer on Keeper, created in code and not by a scene file, counts as the
// binder.
TEST_F(HookCheckTest, ABinderKeptAcrossLoadsCounts) {
    SceneObject& keeper = engine.CreateObject("Keeper");
    keeper.AddComponent<Ringer>();
    // Must be set before the load, since a scene load drops the running scene's objects that are
    // not kept.
    keeper.SetKeepAcrossLoads(true);
    content.Write("scenes/main.json",
                  R"({"objects": [{"name": "Tower", "components": [{"type": "Bell"}]}]})");
    const ContentStatus s = scenes.LoadSceneNow("main");
    EXPECT_TRUE(s) << s.Error().Message();
}

TEST_F(HookCheckTest, TheReleasePolicyLoadsTheSceneAndWarnsNamingHookAndComponent) {
    // Set before the load, because the policy decides whether an unbound required hook becomes an
    // error or a log line.
    scenes.SetUnboundHooks(UnboundHooks::Warn);
    content.Write("scenes/main.json",
                  R"({"objects": [{"name": "Tower", "components": [{"type": "Bell"}]}]})");
    testing_support::ScratchFolder folder;
    std::string log;
    {
        testing_support::LogCapture capture(folder);
        ASSERT_TRUE(scenes.LoadSceneNow("main"));
        // Copied out to a string declared outside the block, so the text is still there once the
        // capture has ended.
        log = capture.Text();
    }
    EXPECT_NE(engine.FindObject("Tower"), nullptr);
    // Searched for as a part of the log, which may hold other lines. The sentence is the one a
    // refusal reports, so both policies name the component and the hook alike.
    EXPECT_NE(log.find("content/scenes/main.json: Tower#Bell: calls the hook Bell.Ring, which "
                       "nothing in the scene binds"),
              std::string::npos)
        << log;
}

TEST_F(HookCheckTest, ABackgroundLoadOfASceneWithAnUnboundHookFailsAndKeepsTheCurrentScene) {
    ASSERT_TRUE(scenes.LoadSceneNow("start"));
    content.Write("scenes/main.json",
                  R"({"objects": [{"name": "Tower", "components": [{"type": "Bell"}]}]})");
    auto load = scenes.LoadSceneAsync("main");
    // One frame is enough: the scene has a single object, and the load was not asked to wait for
    // activation.
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(load->Failed());
    EXPECT_NE(load->Error().Message().find("Bell.Ring"), std::string::npos);
    EXPECT_EQ(scenes.ActiveSceneName(), "start");
    EXPECT_EQ(engine.FindObject("Tower", true), nullptr);
}

} // namespace
