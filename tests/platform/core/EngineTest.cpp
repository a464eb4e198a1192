#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Say(const char* what) {
        if (g_log) g_log->push_back(tag + "." + what);
    }
    void OnCreate() override { Say("create"); }
    void OnEnable() override { Say("enable"); }
    void OnStart() override { Say("start"); }
    void OnUpdate() override { Say("update"); }
    void OnFixedUpdate() override { Say("fixed"); }
    void OnLateUpdate() override { Say("late"); }
    void OnDisable() override { Say("disable"); }
    void OnDestroy() override { Say("destroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    Engine engine;
};

} // namespace

TEST_F(EngineTest, LifecycleOrderOnActivationAndFirstFrame) {
    auto& a = engine.CreateObject("a");
    a.SetActive(false);
    a.AddComponent<Probe>("a1");
    a.AddComponent<Probe>("a2").SetEnabled(false);
    auto& b = engine.CreateObject("b", &a);
    b.AddComponent<Probe>("b1");
    EXPECT_TRUE(log.empty());
    a.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a1.create", "a1.enable", "a2.create", "b1.create",
                                             "b1.enable"}));
    log.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a1.start", "b1.start", "a1.fixed", "b1.fixed",
                                             "a1.update", "b1.update", "a1.late", "b1.late"}));
}

TEST_F(EngineTest, DeferredDestroyRunsChildrenFirstAndEmptiesRefs) {
    auto& a = engine.CreateObject("a");
    auto& pa = a.AddComponent<Probe>("a");
    auto& b = engine.CreateObject("b", &a);
    b.AddComponent<Probe>("b");
    ObjectRef<Probe> ref(pa);
    ObjectRef<SceneObject> objRef(b);
    engine.Frame(0.01f);
    log.clear();
    engine.Destroy(a);
    EXPECT_TRUE(ref);
    engine.Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"b.disable", "b.destroy", "a.disable", "a.destroy"}));
}

TEST_F(EngineTest, DisabledComponentGetsCreateOnlyUntilEnabled) {
    auto& a = engine.CreateObject("a");
    a.SetActive(false);
    auto& p = a.AddComponent<Probe>("p");
    p.SetEnabled(false);
    a.SetActive(true);
    engine.Frame(0.005f);
    EXPECT_EQ(log, (std::vector<std::string>{"p.create"}));
    p.SetEnabled(true);
    engine.Frame(0.005f);
    EXPECT_EQ(log, (std::vector<std::string>{"p.create", "p.enable", "p.start", "p.update", "p.late"}));
}

TEST_F(EngineTest, ReactivationRunsEnableAgainButCreateAndStartOnce) {
    auto& a = engine.CreateObject("a");
    a.AddComponent<Probe>("p");
    engine.Frame(0.005f);
    a.SetActive(false);
    a.SetActive(true);
    engine.Frame(0.005f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.create"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.enable"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.disable"), 1);
}

TEST_F(EngineTest, ParentDeactivationDisablesChildrenAndActiveSelfIsKept) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b", &a);
    b.AddComponent<Probe>("b");
    a.SetActive(false);
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_EQ(log.back(), "b.disable");
}

namespace {
class Spawner : public Component {
public:
    void OnUpdate() override {
        if (!spawned) {
            spawned = true;
            GetEngine().CreateObject("child").AddComponent<Probe>("c");
        }
    }
    bool spawned = false;
};
} // namespace

TEST_F(EngineTest, ComponentCreatedDuringUpdateStartsAndUpdatesNextFrame) {
    engine.CreateObject("s").AddComponent<Spawner>();
    engine.Frame(0.005f);
    EXPECT_EQ(log, (std::vector<std::string>{"c.create", "c.enable"}));
    log.clear();
    engine.Frame(0.005f);
    EXPECT_EQ(log[0], "c.start");
    EXPECT_EQ(log[1], "c.update");
}

TEST_F(EngineTest, DelayedDestroyWaitsGameTime) {
    auto& a = engine.CreateObject("a");
    ObjectRef<SceneObject> ref(a);
    engine.Destroy(a, 0.5f);
    engine.RunFor(0.4f, 0.1f);
    EXPECT_TRUE(ref);
    engine.RunFor(0.2f, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, SearchesFollowHierarchyAndActiveState) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b", &a);
    auto& c = engine.CreateObject("c", &b);
    auto& pc = c.AddComponent<Probe>("c");
    auto& pa = a.AddComponent<Probe>("a");
    EXPECT_EQ(c.GetComponentInParent<Probe>(), &pc);
    EXPECT_EQ(b.GetComponentInParent<Probe>(), &pa);
    EXPECT_EQ(a.GetComponentInChildren<Probe>(), &pa);
    EXPECT_EQ(b.GetComponentInChildren<Probe>(), &pc);
    b.SetActive(false);
    EXPECT_EQ(b.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Probe>(true), &pc);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(a.FindChild("b/c"), &c);
}

TEST_F(EngineTest, ReparentingKeepsOrResetsTheWorldPose) {
    auto& p = engine.CreateObject("p");
    p.GetTransform().SetPosition({10, 0, 0});
    p.GetTransform().SetRotation(math::Euler(0, 90, 0));
    auto& c = engine.CreateObject("c");
    c.GetTransform().SetPosition({10, 0, 5});
    c.SetParent(&p, true);
    EXPECT_NEAR(c.GetTransform().Position().z, 5, 1e-4);
    EXPECT_NEAR(c.GetTransform().LocalPosition().x, -5, 1e-4);
    auto& d = engine.CreateObject("d");
    d.GetTransform().SetPosition({0, 0, 1});
    d.SetParent(&p, false);
    EXPECT_NEAR(d.GetTransform().Position().x, 11, 1e-4);
}

TEST_F(EngineTest, TimeScaleStopsPhysicsStepsAndCapsLongFrames) {
    engine.GetTime().SetTimeScale(0);
    engine.Frame(0.1f);
    EXPECT_EQ(engine.FixedStepCount(), 0u);
    EXPECT_EQ(engine.GetTime().DeltaTime(), 0);
    EXPECT_FLOAT_EQ(engine.GetTime().UnscaledDeltaTime(), 0.1f);
    engine.GetTime().SetTimeScale(1);
    engine.Frame(2.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(engine.FixedStepCount(), 16u);
}

namespace {

class QuitCounter : public Component {
public:
    int* calls = nullptr;
    void OnApplicationQuit() override { ++*calls; }
};

class QuitModule : public EngineModule {
public:
    int calls = 0;
    void OnApplicationQuit(Engine&) override { ++calls; }
};

} // namespace

TEST_F(EngineTest, QuitHooksRunOnceWhenTheWindowAndTheAppBothAskForThem) {
    int componentCalls = 0;
    engine.CreateObject("a").AddComponent<QuitCounter>().calls = &componentCalls;
    auto& module = engine.AddModule<QuitModule>();
    engine.RaiseQuit(); // the window's close request
    engine.Frame(1.0f / 60);
    engine.RaiseQuit(); // the app's end
    EXPECT_EQ(componentCalls, 1);
    EXPECT_EQ(module.calls, 1);
}
