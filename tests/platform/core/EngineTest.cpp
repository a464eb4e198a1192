#include "platform/core/Engine.h"

#include <gtest/gtest.h>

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
