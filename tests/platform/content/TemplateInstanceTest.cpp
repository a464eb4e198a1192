// What an instance of a template may change: its root's name and pose, fields of its objects'
// components by path (nested records included), object properties; and tables of instances,
// one per row, which must build what the same instances written out one by one build.
#include "ContentFixtures.h"

#include <gtest/gtest.h>
#include <string>

using namespace contenttest;

namespace {

// The tests read their expected values off the turret template: root position [1, 2, 3], _f 1,
// speed 2, count 3, and a Gun tagged "gun". Changing the template means changing those
// expectations too.
class TemplateInstanceTest : public support::SceneTest {
protected:
    void SetUp() override {
        Include(&RegisterTestTypes);
        SceneTest::SetUp();
        HookLog().clear();
        // A turret: a root with a Probe, a Gun child with a Marker and a Probe.
        content.Write("prefabs/turret.json", R"({"name": "Turret", "position": [1, 2, 3],
            "components": [{"type": "Probe", "fields": {"_f": 1, "_stats": {"speed": 2, "count": 3}}}],
            "children": [{"name": "Gun", "position": [0, 1, 0],
                "components": [{"type": "Marker", "fields": {"_tag": "gun"}}, {"type": "Probe"}]}]})");
        LoadContent();
    }

    /// Loads a scene whose root "Base" holds `children` (a JSON array's inside).
    ContentStatus LoadChildren(const std::string& children) {
        // The text is pasted between the brackets as it stands, so it must be valid JSON elements
        // separated by commas. With Base as the only root, errors start with either "Base/" or
        // "Base.children[0]".
        return LoadScene("main", R"({"name": "Base", "children": [)" + children + "]}");
    }
    // The path is relative to Base, so "T/Gun" means Base/T/Gun. It returns a reference and so
    // cannot hand back null; a missing object throws instead, which gtest reports as a failure of
    // the test.
    SceneObject& Find(const std::string& path) {
        SceneObject* base = engine.FindObject("Base", true);
        SceneObject* obj = base ? base->FindChild(path) : nullptr;
        if (!obj) throw std::runtime_error("no object " + path);
        return *obj;
    }
};

TEST_F(TemplateInstanceTest, OverridesReachFieldsOfNamedChildrenRecordsAndObjectProperties) {
    // In an override key, the part before "#" is the object's path below the instance root, empty
    // for the root itself; after it come the component and the field, with further dots going into
    // records. A key without "#", such as "Gun.position", sets a property of the object.
    ContentStatus s = LoadChildren(R"({"template": "turret", "name": "T", "position": [5, 0, 0],
        "overrides": {"Gun#Marker._tag": "left", "#Probe._stats.speed": 9, "Gun.position": [0, 4, 0],
                      "Gun#Probe.enabled": false, "Gun.active": false}})");
    ASSERT_TRUE(s) << s.Error().Message();
    SceneObject& t = Find("T");
    // The instance's own position replaces the template's [1, 2, 3] and is not added to it.
    EXPECT_EQ(t.GetTransform().LocalPosition(), Vec3(5, 0, 0));
    const Probe& root = *t.GetComponent<Probe>();
    EXPECT_EQ(root._stats.speed, 9);
    EXPECT_EQ(root._stats.count, 3) << "the record's other fields keep the template's values";
    EXPECT_EQ(root._f, 1);
    SceneObject& gun = Find("T/Gun");
    EXPECT_EQ(gun.GetComponent<Marker>()->_tag, "left");
    // The Probe's enabled flag and the Gun's active flag come from separate overrides, so each is
    // checked on its own.
    EXPECT_FALSE(gun.GetComponent<Probe>()->Enabled());
    EXPECT_FALSE(gun.ActiveSelf());
    EXPECT_EQ(gun.GetTransform().LocalPosition(), Vec3(0, 4, 0));
}

// A and B come from table rows and C is written out, all with the same shape of values, so one
// loop can check the three alike. The table's "overrides" apply to each of its rows, while its
// columns supply what differs from row to row.
TEST_F(TemplateInstanceTest, ATableBuildsWhatTheInstancesWrittenOutBuild) {
    ContentStatus s = LoadChildren(R"(
        {"template": "turret", "overrides": {"#Probe._f": 7},
         "columns": ["name", "position", "Gun#Marker._tag", "#Probe._stats.count"],
         "rows": [["A", [0, 0, 1], "a", 10], ["B", [0, 0, 2], "b", 20]]},
        {"template": "turret", "name": "C", "position": [0, 0, 3],
         "overrides": {"#Probe._f": 7, "Gun#Marker._tag": "c", "#Probe._stats.count": 30}})");
    ASSERT_TRUE(s) << s.Error().Message();
    SceneObject* base = engine.FindObject("Base", true);
    // Asserted before the loop, which indexes the children directly: two rows and one written-out
    // instance make three.
    ASSERT_EQ(base->GetTransform().Children().size(), 3u);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        SceneObject& obj = base->GetTransform().Children()[i]->Object();
        EXPECT_EQ(obj.Name(), names[i]) << "rows build in order, before the next child";
        EXPECT_EQ(obj.GetTransform().LocalPosition(), Vec3(0, 0, float(i + 1)));
        const Probe& p = *obj.GetComponent<Probe>();
        EXPECT_EQ(p._f, 7);
        // Row values grow with the index: for i = 1 this is B, with z 2, count 20 and tag 'a' + 1,
        // which is "b".
        EXPECT_EQ(p._stats.count, 10 * (i + 1));
        // Only count is overridden inside the record, so speed stays at the template's 2 in tables
        // and written-out instances alike.
        EXPECT_EQ(p._stats.speed, 2);
        EXPECT_EQ(obj.FindChild("Gun")->GetComponent<Marker>()->_tag, std::string(1, 'a' + i));
    }
}

// The place named depends on what is wrong. A bad override is located by object path, with Turret
// as the instance's name because none is given. A malformed table is located by its JSON position,
// counted from zero, so rows[1] is the short row B. Columns are checked even when "rows" is empty,
// as the unknown, doubled and repeated column cases show.
TEST_F(TemplateInstanceTest, BadOverridesAndTablesNameFileFieldAndCause) {
    const struct {
        const char* children;
        const char* message;
    } cases[] = {
        {R"({"template": "turret", "overrides": {"Barrel#Marker._tag": "x"}})",
         "content/scenes/main.json: Base/Turret/Barrel: no object 'Barrel' in template 'turret'"},
        {R"({"template": "turret", "overrides": {"Gun#Marker._nope": 1}})",
         "content/scenes/main.json: Base/Turret/Gun#Marker._nope: unknown field"},
        {R"({"template": "turret", "overrides": {"#Probe._f.x": 1}})",
         "content/scenes/main.json: Base/Turret#Probe._f: not a record, cannot override inside it"},
        {R"({"template": "turret", "overrides": {"#Marker._tag": "x"}})",
         "content/scenes/main.json: Base/Turret#Marker: 'Turret' has no Marker component"},
        {R"({"template": "turret", "overrides": {"Gun.colour": 1}})",
         "content/scenes/main.json: Base/Turret/Gun.colour: unknown object property (active, "
         "layer, "
         "position, rotation, scale)"},
        {R"({"columns": ["name"], "rows": [["A"]]})",
         "content/scenes/main.json: Base.children[0]: a table of instances needs a \"template\""},
        {R"({"template": "turret", "rows": [["A"]]})",
         "content/scenes/main.json: Base.children[0].columns: expected an array of column names"},
        {R"({"template": "turret", "columns": ["name", "position"], "rows": [["A", [0, 0, 0]], ["B"]]})",
         "content/scenes/main.json: Base.children[0].rows[1]: expected an array of 2 values, got 1 "
         "values"},
        {R"({"template": "turret", "columns": ["name", "colour"], "rows": []})",
         "content/scenes/main.json: Base.children[0].columns[1]: unknown column 'colour' (name, "
         "active, layer, position, rotation, scale or an override)"},
        {R"({"template": "turret", "position": [0, 0, 0], "columns": ["position"], "rows": []})",
         "content/scenes/main.json: Base.children[0].columns[0]: 'position' is given for the whole "
         "table and as a column"},
        {R"({"template": "turret", "columns": ["name", "name"], "rows": []})",
         "content/scenes/main.json: Base.children[0].columns[1]: column 'name' repeated"},
        {R"({"template": "turret", "columns": ["name"], "rows": [["A"]], "children": []})",
         "content/scenes/main.json: Base.children[0]: unknown key 'children'"},
        // A row's value is checked as the same key of an instance is, under the row's name.
        {R"({"template": "turret", "columns": ["name", "position"], "rows": [["A", [0, 0]]]})",
         "content/scenes/main.json: Base/A.position: expected a vector [x, y, z], got 2 numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children);
        ContentStatus s = LoadChildren(c.children);
        ASSERT_FALSE(s);
        // Compared whole, so rewording a message or changing the list of allowed names in it needs
        // a matching change here.
        EXPECT_EQ(s.Error().Message(), c.message);
        // The fixture loads no scene of its own, so the count is zero before each case and must be
        // zero again after it, with Base and any row already built gone too.
        EXPECT_EQ(engine.ObjectCount(), 0u) << "a failed build leaves no objects behind";
    }
}

} // namespace
