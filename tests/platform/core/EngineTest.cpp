/*
 * Drives a real engine frame by frame and checks which component hooks run, in what order, and
 * what searches and references see meanwhile. Probe components append "tag.hook" lines to one
 * shared list, which the fixture points at its own log, so a test can compare a whole run with a
 * list of strings. Objects are built first, then switched, destroyed or stepped with Frame, and
 * the log is cleared wherever earlier lines would blur the comparison. Frame lengths matter: a
 * physics step is due for each 0.02 s, so 0.005 s frames keep the "fixed" lines out.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Points at the running test's log and is null between tests; a probe that speaks while it is null
// is ignored.
std::vector<std::string>* g_log = nullptr;

// Writes one line per hook into the common list, which makes the order visible both between hooks
// and between components.
class LifecycleProbe : public Component {
public:
    std::string tag;
    explicit LifecycleProbe(std::string t = "p") : tag(std::move(t)) {}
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
    // Runs before the fixture's members are destroyed, so a hook called while the engine goes down
    // finds null and leaves the log alone.
    void TearDown() override { g_log = nullptr; }
    // Declared before the engine and therefore destroyed after it.
    std::vector<std::string> log;
    Engine engine;
};

} // namespace

// Components added to an inactive object stay silent until activation. Then each gets create and
// enable as a pair before the next one's turn, parent before child; the disabled a2 gets create
// alone.
TEST_F(EngineTest, LifecycleOrderOnActivationAndFirstFrame) {
    auto& a = engine.CreateObject("a");
    a.SetActive(false);
    a.AddComponent<LifecycleProbe>("a1");
    a.AddComponent<LifecycleProbe>("a2").SetEnabled(false);
    auto& b = engine.CreateObject("b", &a);
    b.AddComponent<LifecycleProbe>("b1");
    EXPECT_TRUE(log.empty());
    a.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a1.create", "a1.enable", "a2.create", "b1.create",
                                             "b1.enable"}));
    log.clear();
    // 0.02 s makes exactly one physics step due. Each phase finishes for both probes before the
    // next begins, with start ahead of the first fixed step.
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a1.start", "b1.start", "a1.fixed", "b1.fixed",
                                             "a1.update", "b1.update", "a1.late", "b1.late"}));
}

// Destroy only marks the object: references stay valid until the frame has run, and are empty
// afterwards.
TEST_F(EngineTest, DeferredDestroyRunsChildrenFirstAndEmptiesRefs) {
    auto& a = engine.CreateObject("a");
    auto& pa = a.AddComponent<LifecycleProbe>("a");
    auto& b = engine.CreateObject("b", &a);
    b.AddComponent<LifecycleProbe>("b");
    ObjectRef<LifecycleProbe> ref(pa);
    ObjectRef<SceneObject> objRef(b);
    engine.Frame(0.01f);
    log.clear();
    engine.Destroy(a);
    EXPECT_TRUE(ref);
    engine.Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // The frame may log other hooks before the collection, so only the last four lines are
    // compared: the child's disable and destroy, then the parent's.
    std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"b.disable", "b.destroy", "a.disable", "a.destroy"}));
}

// Create follows the object's activation, while enable and start wait for the component's own
// switch. Both frames together last 0.01 s, too short for a physics step, so no "fixed" line
// appears.
TEST_F(EngineTest, DisabledComponentGetsCreateOnlyUntilEnabled) {
    auto& a = engine.CreateObject("a");
    a.SetActive(false);
    auto& p = a.AddComponent<LifecycleProbe>("p");
    p.SetEnabled(false);
    a.SetActive(true);
    engine.Frame(0.005f);
    EXPECT_EQ(log, (std::vector<std::string>{"p.create"}));
    p.SetEnabled(true);
    engine.Frame(0.005f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.create", "p.enable", "p.start", "p.update", "p.late"}));
}

TEST_F(EngineTest, ReactivationRunsEnableAgainButCreateAndStartOnce) {
    auto& a = engine.CreateObject("a");
    a.AddComponent<LifecycleProbe>("p");
    engine.Frame(0.005f);
    // Off and on again between two frames still costs a full disable and enable pair; the counts
    // below would show a skipped pair or a repeated start.
    a.SetActive(false);
    a.SetActive(true);
    engine.Frame(0.005f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.create"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.enable"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.disable"), 1);
}

// The parent's switch reaches the child's components but leaves the child's own flag alone, so the
// child can come back with its parent.
TEST_F(EngineTest, ParentDeactivationDisablesChildrenAndActiveSelfIsKept) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b", &a);
    b.AddComponent<LifecycleProbe>("b");
    a.SetActive(false);
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(b.ActiveInHierarchy());
    // No frame has run, so the disable hook must have been called within SetActive itself.
    EXPECT_EQ(log.back(), "b.disable");
}

namespace {
class Spawner : public Component {
public:
    void OnUpdate() override {
        // Without this guard a new child would appear in each update, and the second frame's log
        // would mix in another create.
        if (!spawned) {
            spawned = true;
            GetEngine().CreateObject("child").AddComponent<LifecycleProbe>("c");
        }
    }
    bool spawned = false;
};
} // namespace

// Create and enable run at once, inside the spawner's update. Start, update and late update must
// not join the frame under way, so the first log holds two lines only.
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
    // 0.4 s is short of the 0.5 s delay and the further 0.2 s brings the total to 0.6 s. Staying
    // 0.1 s away on both sides keeps rounding in the summed frames from deciding the result.
    engine.RunFor(0.4f, 0.1f);
    EXPECT_TRUE(ref);
    engine.RunFor(0.2f, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, SearchesFollowHierarchyAndActiveState) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b", &a);
    auto& c = engine.CreateObject("c", &b);
    auto& pc = c.AddComponent<LifecycleProbe>("c");
    auto& pa = a.AddComponent<LifecycleProbe>("a");
    // Both directions begin with the asked object itself: c and a find their own probe, while b,
    // which has none, finds a's upwards and c's downwards.
    EXPECT_EQ(c.GetComponentInParent<LifecycleProbe>(), &pc);
    EXPECT_EQ(b.GetComponentInParent<LifecycleProbe>(), &pa);
    EXPECT_EQ(a.GetComponentInChildren<LifecycleProbe>(), &pa);
    EXPECT_EQ(b.GetComponentInChildren<LifecycleProbe>(), &pc);
    // Switching off b hides c's probe as well, though c's own flag is untouched. Passing true
    // brings inactive objects back into the search, so the counts below are 1 and 2.
    b.SetActive(false);
    EXPECT_EQ(b.GetComponentInChildren<LifecycleProbe>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<LifecycleProbe>(true), &pc);
    EXPECT_EQ(engine.FindObjectsOfType<LifecycleProbe>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<LifecycleProbe>(true).size(), 2u);
    EXPECT_EQ(a.FindChild("b/c"), &c);
}

namespace {
// Adds no behaviour; it exists as a separate derived type, so a search for the base must find it
// and a search for it must pass over plain probes.
class Special : public LifecycleProbe {
public:
    using LifecycleProbe::LifecycleProbe;
};

std::vector<std::string> Tags(const std::vector<LifecycleProbe*>& found) {
    std::vector<std::string> tags;
    for (const LifecycleProbe* p : found)
        tags.push_back(p->tag);
    return tags;
}
// A vector of derived pointers does not convert to a vector of base pointers, so the range is
// copied, converting each pointer and keeping the order.
std::vector<std::string> Tags(const std::vector<Special*>& found) {
    return Tags(std::vector<LifecycleProbe*>(found.begin(), found.end()));
}
} // namespace

// Searches between creations and destroys see exactly the live components, in creation order,
// for a base type and a derived one alike (each type's list is kept up to date, not rebuilt).
TEST_F(EngineTest, TypeSearchesFollowCreationsAndDestroysBetweenSearches) {
    auto& a = engine.CreateObject("a");
    a.AddComponent<LifecycleProbe>("p1");
    EXPECT_EQ(Tags(engine.FindObjectsOfType<LifecycleProbe>()), (std::vector<std::string>{"p1"}));
    // Asked before a Special exists, so an empty answer given now must not hide s1 and s2 later.
    EXPECT_TRUE(engine.FindObjectsOfType<Special>().empty());
    auto& b = engine.CreateObject("b");
    b.AddComponent<Special>("s1");
    a.AddComponent<Special>("s2"); // an older object, a newer component
    EXPECT_EQ(Tags(engine.FindObjectsOfType<LifecycleProbe>()),
              (std::vector<std::string>{"p1", "s1", "s2"}));
    EXPECT_EQ(Tags(engine.FindObjectsOfType<Special>()), (std::vector<std::string>{"s1", "s2"}));
    engine.Destroy(b);
    // Destroy-pending until the end of the frame: still found.
    EXPECT_EQ(engine.FindObjectsOfType<Special>().size(), 2u);
    engine.Frame(0.02f);
    EXPECT_EQ(Tags(engine.FindObjectsOfType<Special>()), (std::vector<std::string>{"s2"}));
    auto& c = engine.CreateObject("c");
    c.AddComponent<Special>("s3");
    engine.Destroy(*a.GetComponent<LifecycleProbe>()); // p1, the first LifecycleProbe on a
    engine.Frame(0.02f);
    EXPECT_EQ(Tags(engine.FindObjectsOfType<LifecycleProbe>()),
              (std::vector<std::string>{"s2", "s3"}));
    EXPECT_EQ(engine.FindObjectOfType<Special>()->tag, "s2");
    // No frame follows: unlike Destroy, this must take s2 out of the very next search.
    engine.DestroyImmediate(a);
    EXPECT_EQ(Tags(engine.FindObjectsOfType<Special>()), (std::vector<std::string>{"s3"}));
}

TEST_F(EngineTest, ReparentingKeepsOrResetsTheWorldPose) {
    auto& p = engine.CreateObject("p");
    p.GetTransform().SetPosition({10, 0, 0});
    p.GetTransform().SetRotation(math::Euler(0, 90, 0));
    auto& c = engine.CreateObject("c");
    c.GetTransform().SetPosition({10, 0, 5});
    // Keeping the world pose turns the offset (0,0,5) from the parent into local (-5,0,0), because
    // the parent's 90 degree turn carries its local x onto world -z.
    c.SetParent(&p, true);
    EXPECT_NEAR(c.GetTransform().Position().z, 5, 1e-4);
    EXPECT_NEAR(c.GetTransform().LocalPosition().x, -5, 1e-4);
    auto& d = engine.CreateObject("d");
    d.GetTransform().SetPosition({0, 0, 1});
    // Here the local pose (0,0,1) is kept instead. The turned parent carries local z onto world x,
    // so the object lands at x = 10 + 1 = 11.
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
    // A 2 s frame is cut to 1/3 s. Sixteen steps of 0.02 s take 0.32 s and a seventeenth would
    // need 0.34 s, hence 16.
    engine.Frame(2.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(engine.FixedStepCount(), 16u);
}

namespace {

class QuitCounter : public Component {
public:
    // Has to be set before quit is raised, as the hook writes through it unchecked.
    int* calls = nullptr;
    void OnApplicationQuit() override { ++*calls; }
};

class QuitModule : public EngineModule {
public:
    int calls = 0;
    void OnApplicationQuit(Engine&) override { ++calls; }
};

} // namespace

// The second request comes after a whole frame, so the engine must remember across frames that
// components and modules were already told.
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

namespace {
// Each update runs a scripted switch of other probes' objects (by index) on its first frame.
class Switcher : public LifecycleProbe {
public:
    using LifecycleProbe::LifecycleProbe;
    // Applied in the listed order, so an object may appear twice, as for off and on again.
    std::vector<std::pair<SceneObject*, bool>> script;
    void OnUpdate() override {
        // This override replaces the probe's own update, so it must log the line itself to appear
        // among the others.
        Say("update");
        for (auto& [o, on] : script)
            o->SetActive(on);
        // Emptied after use, so later frames leave the objects as the test set them.
        script.clear();
    }
};
} // namespace

TEST_F(EngineTest, ObjectsSwitchedDuringAnUpdateKeepCreationOrder) {
    // p0..p4 all started. During p2's update: p0 (already passed) goes off and on again, p3 goes
    // off, p4 (off since the start) comes on. Passed ones wait for the next frame, later ones
    // run in this one; every frame runs in creation order whatever the switching order was.
    std::vector<SceneObject*> o;
    for (int i = 0; i < 5; ++i)
        o.push_back(&engine.CreateObject("o" + std::to_string(i)));
    for (int i = 0; i < 5; ++i)
        if (i == 2)
            o[2]->AddComponent<Switcher>("p2");
        else
            o[static_cast<size_t>(i)]->AddComponent<LifecycleProbe>("p" + std::to_string(i));
    engine.Frame(0.005f); // all start
    o[4]->SetActive(false);
    o[1]->SetActive(false);
    o[1]->SetActive(true); // re-joins after every other
    auto* switcher = o[2]->GetComponent<Switcher>();
    // The pair for o[0] must not give p0 a second update in this frame, while o[4] comes after the
    // switcher in creation order and still gets its turn.
    switcher->script = {{o[0], false}, {o[0], true}, {o[3], false}, {o[4], true}};
    log.clear();
    engine.Frame(0.005f);
    // Keeps the update lines only and clears the log, so each call covers just the frames since
    // the previous one.
    auto updates = [&] {
        std::vector<std::string> out;
        for (auto& s : log)
            if (s.ends_with(".update")) out.push_back(s);
        log.clear();
        return out;
    };
    EXPECT_EQ(updates(),
              (std::vector<std::string>{"p0.update", "p1.update", "p2.update", "p4.update"}));
    o[3]->SetActive(true);
    engine.Frame(0.005f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"p0.update", "p1.update", "p2.update",
                                                   "p3.update", "p4.update"}));
}

namespace {
class Shape : public Component {};
class Round : public Shape {};
class Other : public Component {};
} // namespace

TEST_F(EngineTest, ComponentSearchesAnswerTheSameOnRepeatedAsking) {
    // Searches remember per class whether it is the asked one; asking twice, in either order,
    // from objects that hold the base, the derived class or neither, must answer the same.
    auto& mixed = engine.CreateObject("mixed");
    // Added ahead of Round, so a search for Shape on this object has to pass a component that does
    // not match.
    auto& other = mixed.AddComponent<Other>();
    auto& round = mixed.AddComponent<Round>();
    auto& plain = engine.CreateObject("plain");
    auto& shape = plain.AddComponent<Shape>();
    auto& none = engine.CreateObject("none");
    none.AddComponent<Other>();
    // The second pass repeats questions whose answers may have been remembered in the first,
    // including the ones answered with null.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(mixed.GetComponent<Shape>(), &round);
        EXPECT_EQ(mixed.GetComponent<Round>(), &round);
        EXPECT_EQ(mixed.GetComponent<Other>(), &other);
        EXPECT_EQ(plain.GetComponent<Round>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Shape>(), &shape);
        EXPECT_EQ(none.GetComponent<Shape>(), nullptr);
        std::vector<Component*> all;
        mixed.GetComponents(all);
        EXPECT_EQ(all.size(), 2u);
    }
}

TEST_F(EngineTest, DestroysAnywhereInCreationOrderAreAllCollectedInOneFrame) {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(&engine.CreateObject("o" + std::to_string(i)));
        objects.back()->AddComponent<LifecycleProbe>("p" + std::to_string(i));
    }
    objects[1]->AddComponent<Special>("s1");
    engine.Frame(0.02f);
    // Read after s1 was added, so a different number later can come only from its removal.
    const uint32_t version1 = objects[1]->ComponentsVersion();
    // An older component (p3) before a newer one (s1), and an older object before a newer one:
    // the collection must reach back to the oldest of each.
    engine.Destroy(*objects[3]->GetComponent<LifecycleProbe>());
    engine.Destroy(*objects[1]->GetComponent<Special>());
    engine.Destroy(*objects[0]);
    engine.Destroy(*objects[2]);
    engine.Frame(0.02f);
    // Objects 1, 3 and 4 remain. Object 3 has lost its only probe and object 1 its s1, which
    // leaves the two components p1 and p4.
    EXPECT_EQ(engine.ObjectCount(), 3u);
    EXPECT_EQ(engine.AllComponents().size(), 2u);
    EXPECT_EQ(Tags(engine.FindObjectsOfType<LifecycleProbe>()),
              (std::vector<std::string>{"p1", "p4"}));
    EXPECT_EQ(objects[1]->Components().size(), 1u);
    EXPECT_EQ(objects[3]->Components().size(), 0u);
    EXPECT_NE(objects[1]->ComponentsVersion(), version1);
    // One more frame shows that the survivors still get their hooks, in order and without a second
    // start.
    log.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"p1.fixed", "p4.fixed", "p1.update", "p4.update",
                                             "p1.late", "p4.late"}));
}

TEST_F(EngineTest, ComponentsSwitchedOffAndOnBetweenFramesUpdateOnceInCreationOrder) {
    auto& o = engine.CreateObject("o");
    auto& a = o.AddComponent<LifecycleProbe>("a");
    auto& b = o.AddComponent<LifecycleProbe>("b");
    auto& c = o.AddComponent<LifecycleProbe>("c");
    engine.Frame(0.02f);
    b.SetEnabled(false);
    b.SetEnabled(true);
    c.SetEnabled(false);
    // Does not clear the log, so the test must do that before each frame it measures.
    const auto updates = [&] {
        std::vector<std::string> out;
        for (const auto& line : log)
            if (line.ends_with(".update")) out.push_back(line);
        return out;
    };
    log.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.update", "b.update"}));
    // c is switched on before a goes off and on, so running in order of switching would give b, c,
    // a.
    c.SetEnabled(true);
    a.SetEnabled(false);
    a.SetEnabled(true);
    log.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.update", "b.update", "c.update"}));
}
