// The scene load's start order: root objects start by the phase their components declare, in file
// order within a phase, whatever order the scene file lists them in; a root object whose own
// creation order would break a declared phase is refused with the components named.
#include "platform/content/StartOrder.h"
#include "ContentFixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace contenttest;

namespace {

// One log for every Starter instantiation, so components of different phases land in a single
// sequence. It is static and outlives a fixture, so each test has to start from a cleared log.
std::vector<std::string>& Started() {
    static std::vector<std::string> log;
    return log;
}

/// Records its object's name when created.
template <StartPhase P> class Starter : public Component {
public:
    // The phase is the template argument, which makes each instantiation a separate component type
    // that differs only in what it declares.
    static void Bind(FieldBuilder<Starter>& b) { b.StartsIn(P); }
    void OnCreate() override { Started().push_back(Object().Name()); }
};
using Wiper = Starter<StartPhase::Reset>;
using Opener = Starter<StartPhase::Setup>;
using Reader = Starter<StartPhase::Normal>;

// The strings are the names that scene files use and that errors print, as in "Hall/Desk#Opener";
// the aliases exist only in C++.
void RegisterStartTypes(TypeRegistry& r) {
    r.Component<Wiper>("Wiper");
    r.Component<Opener>("Opener");
    r.Component<Reader>("Reader");
}

class StartOrderTest : public support::SceneTest {
protected:
    void SetUp() override {
        Include(&RegisterTestTypes);
        Include(&RegisterStartTypes);
        SceneTest::SetUp();
        WriteScene("start", "");
        LoadContent();
        // Drops whatever an earlier test in the same process recorded.
        Started().clear();
    }
};

// Phases run Reset, Setup, Normal, as the first case shows: Wiper, Opener, Reader, the reverse of
// the file. Sorting moves whole roots. In the third case Desk's Setup phase carries all of Hall
// ahead of Shop, so Lamp starts before Shop although both are Normal and Shop is listed first.
TEST_F(StartOrderTest, RootObjectsStartByPhaseThenInFileOrder) {
    const struct {
        const char* name;
        const char* objects;
        // Object names in the order their OnCreate ran. An object without a Starter leaves no
        // entry, which is why Bay is loaded in the second case but not listed.
        std::vector<std::string> started;
    } cases[] = {
        {"listed in reverse",
         R"({"name": "Shop", "components": [{"type": "Reader"}]},
            {"name": "Init", "components": [{"type": "Opener"}]},
            {"name": "Lesson", "components": [{"type": "Wiper"}]})",
         {"Lesson", "Init", "Shop"}},
        {"one phase keeps file order",
         R"({"name": "Shop", "components": [{"type": "Reader"}]},
            {"name": "Init", "components": [{"type": "Opener"}]},
            {"name": "Dock", "components": [{"type": "Reader"}]},
            {"name": "Bay"})",
         {"Init", "Shop", "Dock"}},
        {"a root takes the phase of a component below it",
         R"({"name": "Shop", "components": [{"type": "Reader"}]},
            {"name": "Hall", "children": [{"name": "Desk", "components": [{"type": "Opener"}]},
                                          {"name": "Lamp", "components": [{"type": "Reader"}]}]})",
         {"Desk", "Lamp", "Shop"}},
        {"an inactive object starts nothing at load",
         R"({"name": "Shop", "components": [{"type": "Reader"}]},
            {"name": "Hall", "active": false, "components": [{"type": "Opener"}]})",
         {"Shop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scenes.LoadSceneNow("start"));
        Started().clear();
        const ContentStatus s = LoadScene("main", c.objects);
        ASSERT_TRUE(s) << s.Error().Message();
        // Compares the whole list, so an extra start fails as well as a wrong order.
        EXPECT_EQ(Started(), c.started);
    }
}

TEST_F(StartOrderTest, ABackgroundLoadStartsInPhaseOrderToo) {
    WriteScene("main", R"({"name": "Shop", "components": [{"type": "Reader"}]},
                 {"name": "Init", "components": [{"type": "Opener"}]})");
    auto load = scenes.LoadSceneAsync("main");
    // Two objects are few enough to be built and swapped in within one frame.
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed()) << load->Error().Message();
    EXPECT_EQ(Started(), (std::vector<std::string>{"Init", "Shop"}));
}

// Only roots are reordered. Inside a root, creation order is fixed: a parent before its children,
// components and siblings as listed. Each case has the single root Hall with an earlier phase
// after a later one, which no sorting of roots can mend. Desk listed before Lamp is accepted in
// the test above; here the two are swapped and refused.
TEST_F(StartOrderTest, ARootWhoseOwnOrderBreaksAPhaseIsRefused) {
    const struct {
        const char* name;
        const char* objects;
        // Names the component that comes too late first, then the one created before it, each with
        // its phase.
        const char* error;
    } cases[] = {
        {"earlier phase on a child",
         R"({"name": "Hall", "components": [{"type": "Reader"}],
             "children": [{"name": "Desk", "components": [{"type": "Opener"}]}]})",
         "content/scenes/main.json: Hall/Desk#Opener: starts in the Setup phase, but Hall#Reader "
         "(Normal phase) is created before it in the same root object; give it a root object of "
         "its own"},
        {"earlier phase later on the same object",
         R"({"name": "Hall", "components": [{"type": "Opener"}, {"type": "Wiper"}]})",
         "content/scenes/main.json: Hall#Wiper: starts in the Reset phase, but Hall#Opener (Setup "
         "phase) is created before it in the same root object; give it a root object of its own"},
        {"earlier phase in a later sibling",
         R"({"name": "Hall", "children": [{"name": "Lamp", "components": [{"type": "Reader"}]},
                                          {"name": "Desk", "components": [{"type": "Opener"}]}]})",
         "content/scenes/main.json: Hall/Desk#Opener: starts in the Setup phase, but "
         "Hall/Lamp#Reader (Normal phase) is created before it in the same root object; give it a "
         "root object of its own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scenes.LoadSceneNow("start"));
        Started().clear();
        const ContentStatus s = LoadScene("main", c.objects);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.Error().Message(), c.error);
        // The order is checked before any OnCreate runs; otherwise Hall's Reader in the first case
        // would already have logged itself.
        EXPECT_TRUE(Started().empty()) << "nothing of the refused scene starts";
        EXPECT_EQ(scenes.ActiveSceneName(), "start");
    }
}

} // namespace
