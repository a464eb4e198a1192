/*
 * Tests how JSON fields in a scene become members of a live component, by loading real files
 * through the database and the scene manager. The fixture registers the types, writes a few assets
 * and loads them; LoadProbe then wraps the fields under test in a small fixed scene. Good input is
 * checked on the resulting Probe, and bad input on the exact error line and on no objects being
 * left behind. A separate test follows references past the destruction of their target. Both
 * tables are loops over cases, so SCOPED_TRACE names the failing one.
 */
#include "ContentFixtures.h"

#include "platform/math/Mathf.h"

#include <functional>
#include <gtest/gtest.h>

using namespace contenttest;

namespace {

class FieldReaderTest : public support::SceneTest {
protected:
    // The order matters: the types are included before the base fixture is set up, and the files
    // are written before LoadContent, so that "ship", "kinds/rock" and "kinds/other" can be found
    // by the scenes loaded later.
    void SetUp() override {
        Include(&RegisterTestTypes);
        SceneTest::SetUp();
        // The log is static and may still hold entries from an earlier test in the same process.
        HookLog().clear();
        content.Write("prefabs/ship.json", R"({"name": "Ship"})");
        content.Write("assets/kinds/rock.json", R"({"type": "Kind", "fields": {"hardness": 3}})");
        // Exists but has the wrong type for a Kind* field, which gives the "does not fit this
        // field" error rather than "unknown asset".
        content.Write("assets/kinds/other.json", R"({"type": "OtherKind"})");
        LoadContent();
    }
    /// Loads a scene holding one Probe with `fields` (plus a Marker "M" next to it and a root
    /// "Other" with a child "Child"); returns the load's status.
    ContentStatus LoadProbe(const std::string& fields) {
        // `fields` is pasted in as raw JSON and must be a whole object. There is one Marker beside
        // the Probe and another on Other/Child, so a reference resolved to the wrong object yields
        // a different pointer and fails the check. "Other" itself has no Marker.
        return LoadScene("main", R"(
            {"name": "Shop", "components": [{"type": "Probe", "fields": )" +
                                     fields + R"(},
                                            {"type": "Marker", "fields": {"_tag": "M"}}]},
            {"name": "Other", "children": [{"name": "Child", "components": [{"type": "Marker"}]}]})");
    }
    // The result of the search is dereferenced unchecked, so call this only after LoadProbe has
    // succeeded. The scene holds a single Probe, which makes a search by type enough.
    Probe& TheProbe() { return *engine.FindObjectOfType<Probe>(); }
};

struct KindCase {
    const char* fields;
    // Receives the fixture so that a check can look up the expected asset or object itself,
    // through the database or the engine; checks that need only the Probe ignore it.
    std::function<void(FieldReaderTest&, Probe&)> check;
};

TEST_F(FieldReaderTest, SetsEveryFieldKindFromContent) {
    // Several inputs sit near a boundary. 4.0 is accepted for an integer because it is whole;
    // 5000000000 needs more than 32 bits; 4000000000 exceeds the signed 32-bit maximum of
    // 2147483647 but fits the unsigned one. In colours, hexadecimal 80 is 128, hence 128/255, and
    // 33 is 51, hence an alpha of 51/255 = 0.2. The layers UI and Enemy are bits 5 and 9, so the
    // mask is 32 + 512 = 544.
    const KindCase cases[] = {
        {R"({"_b": true})", [](auto&, Probe& p) { EXPECT_TRUE(p._b); }},
        {R"({"_i": -12})", [](auto&, Probe& p) { EXPECT_EQ(p._i, -12); }},
        {R"({"_i": 4.0})", [](auto&, Probe& p) { EXPECT_EQ(p._i, 4); }},
        {R"({"_l": 5000000000})", [](auto&, Probe& p) { EXPECT_EQ(p._l, 5000000000LL); }},
        {R"({"_u": 4000000000})", [](auto&, Probe& p) { EXPECT_EQ(p._u, 4000000000u); }},
        {R"({"_f": 0.25})", [](auto&, Probe& p) { EXPECT_FLOAT_EQ(p._f, 0.25f); }},
        {R"({"_f": 3})", [](auto&, Probe& p) { EXPECT_FLOAT_EQ(p._f, 3.0f); }},
        {R"({"_d": 1e-9})", [](auto&, Probe& p) { EXPECT_DOUBLE_EQ(p._d, 1e-9); }},
        {R"({"_s": "hi"})", [](auto&, Probe& p) { EXPECT_EQ(p._s, "hi"); }},
        {R"({"_v2": [1, 2]})", [](auto&, Probe& p) { EXPECT_EQ(p._v2, Vec2(1, 2)); }},
        {R"({"_v3": [1, 2, 3]})", [](auto&, Probe& p) { EXPECT_EQ(p._v3, Vec3(1, 2, 3)); }},
        {R"({"_v4": [1, 2, 3, 4]})", [](auto&, Probe& p) { EXPECT_EQ(p._v4, Vec4(1, 2, 3, 4)); }},
        {R"({"_q": [0, 90, 0]})",
         [](auto&, Probe& p) {
             // The three numbers are angles in degrees. A quarter turn about y carries (0, 0, 1)
             // to (1, 0, 0). Comparing the rotated vector avoids depending on the quaternion's
             // sign, as q and -q are the same rotation, and the tolerance absorbs rounding.
             Vec3 f = p._q * Vec3(0, 0, 1);
             EXPECT_NEAR(f.x, 1, 1e-5);
             EXPECT_NEAR(f.z, 0, 1e-5);
         }},
        {R"({"_c": [0.5, 0.25, 0]})",
         [](auto&, Probe& p) { EXPECT_EQ(p._c, Color(0.5f, 0.25f, 0, 1)); }},
        {R"({"_c": [0, 0, 0, 0.5]})",
         [](auto&, Probe& p) { EXPECT_EQ(p._c, Color(0, 0, 0, 0.5f)); }},
        {R"({"_c": "#FF0080"})",
         [](auto&, Probe& p) { EXPECT_EQ(p._c, Color(1, 0, 128.0f / 255.0f, 1)); }},
        {R"({"_c": "#00000033"})", [](auto&, Probe& p) { EXPECT_FLOAT_EQ(p._c.a, 0.2f); }},
        {R"({"_curve": [[0, 0], [1, 10]]})",
         [](auto&, Probe& p) {
             // ASSERT returns from this lambda only, not from the test, which is enough to keep
             // the indexing below away from a list that is too short.
             ASSERT_EQ(p._curve.Keys().size(), 2u);
             EXPECT_FLOAT_EQ(p._curve.Evaluate(1), 10);
             // The short [time, value] form leaves tangents at 0; they are not derived from the
             // neighbouring keys, which would suggest a slope of 10 here.
             EXPECT_FLOAT_EQ(p._curve.Keys()[1].inTangent, 0);
         }},
        {R"({"_curve": [{"time": 1, "value": 2, "inTangent": 3, "outTangent": 4}]})",
         [](auto&, Probe& p) {
             ASSERT_EQ(p._curve.Keys().size(), 1u);
             const CurveKey& k = p._curve.Keys()[0];
             // Four different numbers are used so that two swapped members would show.
             EXPECT_EQ(std::tuple(k.time, k.value, k.inTangent, k.outTangent),
                       std::tuple(1.f, 2.f, 3.f, 4.f));
         }},
        {R"({"_mask": ["UI", "Enemy"]})",
         [](auto&, Probe& p) { EXPECT_EQ(p._mask.bits, (1u << 5) | (1u << 9)); }},
        {R"({"_mask": []})", [](auto&, Probe& p) { EXPECT_EQ(p._mask, LayerMask::None()); }},
        {R"({"_mask": 6})", [](auto&, Probe& p) { EXPECT_EQ(p._mask.bits, 6u); }},
        {R"({"_tone": "High"})", [](auto&, Probe& p) { EXPECT_EQ(p._tone, Tone::High); }},
        {R"({"_list": [1, 2.5]})",
         [](auto&, Probe& p) {
             EXPECT_EQ(p._list, (std::vector<float>{1, 2.5f}));
         }},
        {R"({"_stats": {"count": 3}})",
         [](auto&, Probe& p) {
             // Only count is given, so the record is filled field by field and not replaced by a
             // zeroed one.
             EXPECT_EQ(p._stats.count, 3);
             EXPECT_FLOAT_EQ(p._stats.speed, 1); // unmentioned: member default
         }},
        {R"({"_stages": [{"speed": 2}, {"count": 9}]})",
         [](auto&, Probe& p) {
             // Each element names a different field, so both entries must be read in their own
             // position.
             ASSERT_EQ(p._stages.size(), 2u);
             EXPECT_FLOAT_EQ(p._stages[0].speed, 2);
             EXPECT_EQ(p._stages[1].count, 9);
         }},
        {R"({"_kind": {"asset": "kinds/rock"}})",
         [](FieldReaderTest& t, Probe& p) { EXPECT_EQ(p._kind, t.db.Find<Kind>("kinds/rock")); }},
        {R"({"_kind": null})", [](auto&, Probe& p) { EXPECT_EQ(p._kind, nullptr); }},
        {R"({"_prefab": {"template": "ship"}})",
         [](FieldReaderTest& t, Probe& p) { EXPECT_EQ(p._prefab, t.db.FindTemplate("ship")); }},
        {R"({"_marker": {"ref": "Shop"}})",
         [](auto&, Probe& p) { EXPECT_EQ(p._marker, p.GetComponent<Marker>()); }},
        {R"({"_marker": {"ref": "Other/Child#Marker"}})",
         [](FieldReaderTest& t, Probe& p) {
             // The slash walks from a root object to its child and "#Marker" picks the component.
             // The expected pointer comes from the engine, independently of the reference code.
             EXPECT_EQ(p._marker, t.engine.FindObject("Child")->GetComponent<Marker>());
         }},
        {R"({"_markerRef": {"ref": "Shop#Marker"}})",
         [](auto&, Probe& p) { EXPECT_EQ(p._markerRef.Get(), p.GetComponent<Marker>()); }},
        {R"({"_markers": [{"ref": "Shop"}, {"ref": "Other/Child"}]})",
         [](FieldReaderTest& t, Probe& p) {
             // No "#" is given here, so the component is chosen by the field's own type, Marker.
             ASSERT_EQ(p._markers.size(), 2u);
             EXPECT_EQ(p._markers[1], t.engine.FindObject("Child")->GetComponent<Marker>());
         }},
        {R"({"_object": {"ref": "Other"}})",
         [](FieldReaderTest& t, Probe& p) { EXPECT_EQ(p._object, t.engine.FindObject("Other")); }},
        {R"({"_transform": {"ref": "Other/Child"}})",
         [](FieldReaderTest& t, Probe& p) {
             // A transform reference names just the object, and the field receives that object's
             // transform.
             EXPECT_EQ(p._transform.Get(), &t.engine.FindObject("Child")->GetTransform());
         }},
        {R"({})",
         [](auto&, Probe& p) {
             // With nothing mentioned, the members keep their initial values. The non-zero
             // defaults 5, 2.5 and "default" would expose a reader that clears fields first.
             EXPECT_EQ(std::tuple(p._i, p._f, p._s), std::tuple(5, 2.5f, std::string("default")));
         }},
    };
    // Each case loads the scene again under the same name, so the Probe is looked up after the
    // load and must not be kept from one case to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        ContentStatus s = LoadProbe(c.fields);
        // Ends the whole test at the first refused case, because TheProbe() would otherwise
        // dereference a missing object.
        ASSERT_TRUE(s) << s.Error().Message();
        c.check(*this, TheProbe());
    }
}

TEST_F(FieldReaderTest, ReferencesReadEmptyOnceTheirTargetIsDestroyed) {
    // Component, object and transform references to one object: each stays set until the
    // engine destroys the object at the end of the frame, then reads empty instead of pointing
    // at freed memory.
    ContentStatus s =
        LoadProbe(R"({"_marker": {"ref": "Other/Child"}, "_object": {"ref": "Other/Child"},
                                    "_transform": {"ref": "Other/Child"}})");
    ASSERT_TRUE(s) << s.Error().Message();
    Probe& p = TheProbe();
    // A plain reference, usable only until the Frame call below destroys the object; `p` stays
    // usable because its owner, Shop, is not destroyed.
    SceneObject& child = *engine.FindObject("Child");
    // Proves the reference really was set to this child, so that the empty reads at the end cannot
    // come from one that never resolved.
    ASSERT_EQ(p._transform.Get(), &child.GetTransform());
    engine.Destroy(child);
    EXPECT_TRUE(p._marker && p._object && p._transform) << "alive until the end of the frame";
    // Runs the end of the frame, where the pending destruction takes place. The Marker and the
    // transform belong to the child, so all three references lose their target together.
    engine.Frame(0.01f);
    EXPECT_EQ(p._marker.Get(), nullptr);
    EXPECT_EQ(p._object.Get(), nullptr);
    EXPECT_EQ(p._transform.Get(), nullptr);
}

struct ErrorCase {
    // Unlike KindCase::fields this is the entire file, so a case can also break object keys, the
    // top level or the JSON syntax itself.
    const char* scene; // the whole scenes/bad.json
    // Compared in full, so rewording an error in the loader or reader means updating the text here
    // too.
    const char* message;
};

TEST_F(FieldReaderTest, BadContentStopsWithOneLineNamingFilePathAndProblem) {
    // A message gives the file, then the place, then the problem. In the place, "/" separates
    // parent and child, "#" precedes the component, "." a field and "[n]" an index counted from
    // zero, as in Shop#Probe._stages[1].count. Faults of the file as a whole, such as an unknown
    // top-level key or bad syntax, name no place. These scenes hold no Marker, so {"ref": "Shop"},
    // which resolves in LoadProbe's scene, must fail here. In the syntax case the stray "}" is the
    // 14th character, hence column 14.
    const ErrorCase cases[] = {
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_f": "x"}}]}]})",
         "content/scenes/bad.json: Shop#Probe._f: expected a number, got a string"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_i": 2.5}}]}]})",
         "content/scenes/bad.json: Shop#Probe._i: expected a whole number, got 2.5"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_i": 3000000000}}]}]})",
         "content/scenes/bad.json: Shop#Probe._i: number 3000000000 is out of range"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_u": -1}}]}]})",
         "content/scenes/bad.json: Shop#Probe._u: number -1 is out of range"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_b": 1}}]}]})",
         "content/scenes/bad.json: Shop#Probe._b: expected a boolean, got a number"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_nope": 1}}]}]})",
         "content/scenes/bad.json: Shop#Probe._nope: unknown field"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Nope"}]}]})",
         "content/scenes/bad.json: Shop#Nope: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Kind"}]}]})",
         "content/scenes/bad.json: Shop#Kind: unknown component type 'Kind'"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_tone": "Mid"}}]}]})",
         "content/scenes/bad.json: Shop#Probe._tone: unknown enum value 'Mid' (one of Low, High)"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_v3": [1, 2]}}]}]})",
         "content/scenes/bad.json: Shop#Probe._v3: expected a vector [x, y, z], got 2 numbers"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_c": [1, 2, 0]}}]}]})",
         "content/scenes/bad.json: Shop#Probe._c[1]: colour channel 2 is outside 0..1"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_c": "#12345G"}}]}]})",
         "content/scenes/bad.json: Shop#Probe._c: bad colour '#12345G', expected hexadecimal "
         "digits"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_list": [1, "a"]}}]}]})",
         "content/scenes/bad.json: Shop#Probe._list[1]: expected a number, got a string"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_stages": [{}, {"count": true}]}}]}]})",
         "content/scenes/bad.json: Shop#Probe._stages[1].count: expected a whole number, got a "
         "boolean"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_mask": ["UI", "Water"]}}]}]})",
         "content/scenes/bad.json: Shop#Probe._mask[1]: unknown layer 'Water'"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_curve": [[0]]}}]}]})",
         "content/scenes/bad.json: Shop#Probe._curve[0]: expected a key [time, value], got 1 "
         "numbers"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_kind": {"asset": "kinds/none"}}}]}]})",
         "content/scenes/bad.json: Shop#Probe._kind: unknown asset 'kinds/none'"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_kind": {"asset": "kinds/other"}}}]}]})",
         "content/scenes/bad.json: Shop#Probe._kind: asset 'kinds/other' is a OtherKind, which "
         "does not fit this field"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_kind": "kinds/rock"}}]}]})",
         "content/scenes/bad.json: Shop#Probe._kind: expected an asset reference {\"asset\": "
         "\"...\"}, got a string"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_prefab": {"template": "boat"}}}]}]})",
         "content/scenes/bad.json: Shop#Probe._prefab: unknown template 'boat'"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_object": {"ref": "Nowhere"}}}]}]})",
         "content/scenes/bad.json: Shop#Probe._object: no object 'Nowhere' in the scene"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_marker": {"ref": "Shop"}}}]}]})",
         "content/scenes/bad.json: Shop#Probe._marker: 'Shop' has no component of the referenced "
         "type"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_marker": {"ref": "Shop#Probe"}}}]}]})",
         "content/scenes/bad.json: Shop#Probe._marker: 'Shop#Probe' does not fit this component "
         "reference"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_marker": {"ref": "Shop#Marker"}}}]}]})",
         "content/scenes/bad.json: Shop#Probe._marker: 'Shop' has no Marker component"},
        {R"({"objects": [{"name": "Shop", "components": [{"type": "Probe", "fields": {"_object": {"ref": "Shop#Probe"}}}]}]})",
         "content/scenes/bad.json: Shop#Probe._object: 'Shop#Probe': an object reference cannot "
         "name a component"},
        {R"({"objects": [{"name": "Shop", "colour": 1}]})",
         "content/scenes/bad.json: Shop: unknown key 'colour'"},
        {R"({"objects": [{"name": "Shop", "layer": "Water"}]})",
         "content/scenes/bad.json: Shop.layer: unknown layer 'Water'"},
        {R"({"objects": [{"name": "Shop", "layer": 40}]})",
         "content/scenes/bad.json: Shop.layer: layer 40 is outside 0..31"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "keepAcrossLoads": true}]}]})",
         "content/scenes/bad.json: A/B.keepAcrossLoads: only root objects can be kept across "
         "loads"},
        {R"({"objects": [{"template": "boat"}]})",
         "content/scenes/bad.json: boat: unknown template 'boat'"},
        {R"({"objects": [{"position": [0, 0, 0]}]})",
         "content/scenes/bad.json: an object needs a non-empty \"name\""},
        {R"({"things": []})", "content/scenes/bad.json: unknown key 'things'"},
        {R"({"objects": [}})",
         "content/scenes/bad.json: invalid JSON: parse error at line 1, column 14: syntax error "
         "while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        // Too large for a double: refused by the parser, not thrown past the loader.
        {R"({"objects": [{"name": "Shop", "position": [1e400, 0, 0]}]})",
         "content/scenes/bad.json: invalid JSON: number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Overwrites the same file for each case after the database has been loaded; this works
        // because LoadSceneNow reads the scene from disk when called.
        content.Write("scenes/bad.json", c.scene);
        ContentStatus s = scenes.LoadSceneNow("bad");
        // An accepted scene ends the test here, before Error() is asked of a status that holds
        // none.
        ASSERT_FALSE(s);
        EXPECT_EQ(s.Error().Message(), c.message);
        // States the one-line rule on its own, so it still holds if someone adds an expected text
        // containing a line break.
        EXPECT_EQ(s.Error().Message().find('\n'), std::string::npos);
        // SetUp loads no scene, so the count starts at zero. It must be zero again even when the
        // fault lies deep in an object's fields, or the leftovers would leak into the next case.
        EXPECT_EQ(engine.ObjectCount(), 0u) << "a failed build leaves no objects behind";
    }
}

} // namespace
