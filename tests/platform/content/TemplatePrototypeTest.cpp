// Copies of a template taken from its built prototype: each copy's references point into that
// copy, its fields and tree match the content, and its objects and components are made in the
// order a build from content makes them.
#include "ContentFixtures.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/content/TemplatePrototype.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace {

class TemplatePrototypeTest : public support::SceneTest {
protected:
    void SetUp() override {
        Include(&RegisterTestTypes);
        SceneTest::SetUp();
        HookLog().clear();
        // A tip with a marker pointing at itself, nested twice in a rig whose probe points at
        // the rig's own objects (one through a nested copy) from plain, list and record fields.
        content.Write("prefabs/tip.json", R"({"name": "Tip", "components": [
            {"type": "Marker", "fields": {"_tag": "tip", "_peer": {"ref": "#Marker"}}}]})");
        content.Write("prefabs/rig.json", R"({"name": "Rig", "layer": 3, "rotation": [0, 90, 0],
            "components": [{"type": "Probe", "fields": {"_f": 4, "_s": "rig", "_list": [1, 2],
                "_stages": [{"speed": 3}], "_stats": {"count": 2},
                "_marker": {"ref": "Arm#Marker"}, "_markerRef": {"ref": "Arm/Left#Marker"},
                "_markers": [{"ref": "Arm/Right"}, {"ref": "Arm#Marker"}],
                "_object": {"ref": "Arm/Left"}, "_transform": {"ref": "Arm"}}}],
            "children": [{"name": "Arm", "scale": [2, 2, 2],
                "components": [{"type": "Marker", "enabled": false,
                                "fields": {"_tag": "arm", "_peer": {"ref": "Arm/Left#Marker"}}}],
                "children": [{"template": "tip", "name": "Left", "position": [-1, 0, 0]},
                             {"template": "tip", "name": "Right", "active": false,
                              "overrides": {"#Marker._tag": "right"}}]}]})");
        LoadContent();
    }

    const Template& Rig() { return *db.FindTemplate("rig"); }
    SceneObject& Copy(const Vec3& at) {
        SceneObject* made = Instantiate(engine, Rig(), at, Quat{1, 0, 0, 0});
        if (!made) throw std::runtime_error("rig not instanced");
        return *made;
    }
};

TEST_F(TemplatePrototypeTest, EachCopyPointsIntoItselfWithTheContentsValues) {
    ASSERT_NE(Rig().Prototype(), nullptr);
    SceneObject& first = Copy({1, 0, 0});
    SceneObject& second = Copy({2, 0, 0});
    for (SceneObject* rig : {&first, &second}) {
        SCOPED_TRACE(rig->GetTransform().Position().x);
        SceneObject& arm = *rig->FindChild("Arm");
        SceneObject& left = *rig->FindChild("Arm/Left");
        SceneObject& right = *rig->FindChild("Arm/Right");
        const Probe& p = *rig->GetComponent<Probe>();
        EXPECT_EQ(p._marker.Get(), arm.GetComponent<Marker>());
        EXPECT_EQ(p._markerRef.Get(), left.GetComponent<Marker>());
        ASSERT_EQ(p._markers.size(), 2u);
        EXPECT_EQ(p._markers[0].Get(), right.GetComponent<Marker>());
        EXPECT_EQ(p._markers[1].Get(), arm.GetComponent<Marker>());
        EXPECT_EQ(p._object.Get(), &left);
        EXPECT_EQ(p._transform.Get(), &arm.GetTransform());
        EXPECT_EQ(arm.GetComponent<Marker>()->_peer.Get(), left.GetComponent<Marker>());
        EXPECT_EQ(left.GetComponent<Marker>()->_peer.Get(), left.GetComponent<Marker>())
            << "a nested copy's reference starts from the nested root";
        EXPECT_EQ(right.GetComponent<Marker>()->_peer.Get(), right.GetComponent<Marker>());

        EXPECT_EQ(p._f, 4);
        EXPECT_EQ(p._s, "rig");
        EXPECT_EQ(p._list, (std::vector<float>{1, 2}));
        ASSERT_EQ(p._stages.size(), 1u);
        EXPECT_EQ(p._stages[0].speed, 3);
        EXPECT_EQ(p._stats.count, 2);
        EXPECT_EQ(rig->Layer(), 3);
        EXPECT_FALSE(right.ActiveSelf());
        EXPECT_FALSE(arm.GetComponent<Marker>()->Enabled());
        EXPECT_EQ(arm.GetTransform().LocalScale(), Vec3(2, 2, 2));
        EXPECT_EQ(left.GetTransform().LocalPosition(), Vec3(-1, 0, 0));
        EXPECT_EQ(right.GetComponent<Marker>()->_tag, "right");
    }
    EXPECT_EQ(first.GetTransform().Position(), Vec3(1, 0, 0));
    EXPECT_EQ(second.GetTransform().Position(), Vec3(2, 0, 0));
}

TEST_F(TemplatePrototypeTest, MakesObjectsAndComponentsInTheOrderOfABuildFromContent) {
    // The same template read from content, then copied from its prototype: the two trees must
    // list their objects and components alike, in the same creation order.
    const size_t before = engine.AllComponents().size();
    ObjectBuilder b(engine, db);
    SceneObject& read = b.BuildTemplate(Rig(), nullptr);
    b.ResolveRefs();
    const size_t readComponents = engine.AllComponents().size() - before;
    SceneObject& copied = Rig().Prototype()->Copy(engine, nullptr);

    auto flatten = [](SceneObject& root) {
        std::vector<SceneObject*> out{&root};
        for (size_t i = 0; i < out.size(); ++i) {
            // Pre-order: children follow their parent before its next sibling.
            std::vector<SceneObject*> kids;
            for (Transform* k : out[i]->GetTransform().Children())
                kids.push_back(&k->Object());
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(i) + 1, kids.begin(), kids.end());
        }
        return out;
    };
    std::vector<SceneObject*> a = flatten(read), c = flatten(copied);
    ASSERT_EQ(a.size(), c.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->Name(), c[i]->Name());
        EXPECT_EQ(c[i]->Order() - c[0]->Order(), a[i]->Order() - a[0]->Order()) << c[i]->Name();
        ASSERT_EQ(a[i]->Components().size(), c[i]->Components().size());
    }
    const auto& all = engine.AllComponents();
    ASSERT_EQ(all.size(), before + 2 * readComponents);
    for (size_t i = before; i < before + readComponents; ++i) {
        const Component& fromContent = *all[i];
        const Component& fromPrototype = *all[readComponents + i];
        EXPECT_EQ(typeid(fromContent), typeid(fromPrototype)) << i;
    }

    // Hooks see the copy's references in place when they first run.
    HookLog().clear();
    engine.FinishBuild(copied);
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"create:arm>tip", "create:tip>tip", "enable:tip"}))
        << "the disabled arm marker is created only, the switched-off right tip waits";
}

} // namespace
