/*
 * Builds small object trees in a live engine, clones them with ObjectCloner and compares the copy
 * with its source. The fixture first adds the test component types to the process-wide registry,
 * since a component whose class is not registered is left out of the copy. Hooks write to a shared
 * log, which is emptied before each test and again just before the clone whose hooks are checked.
 */
#include "ContentFixtures.h"

#include "platform/content/ObjectCloner.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace {

class Unregistered : public Component {};

class ObjectClonerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Get().Include(&RegisterTestTypes);
        HookLog().clear();
        Log::SetQuiet(true);
    }
    // The quiet flag is static, so it would carry over into later tests if it were not reset here.
    void TearDown() override { Log::SetQuiet(false); }
    Engine engine;
};

TEST_F(ObjectClonerTest, CopiesTheTreeWithItsFieldsAndRunsTheCopysHooks) {
    auto& rig = engine.CreateObject("Rig");
    auto& source = engine.CreateObject("Emitter", &rig, false);
    source.SetLayer(8);
    source.GetTransform().SetLocalPosition({1, 2, 3});
    source.GetTransform().SetLocalScale({2, 2, 2});
    auto& probe = source.AddComponent<Probe>();
    probe._f = 7.5f;
    probe._s = "beam";
    probe._list = {1, 2, 3};
    probe._stats.count = 4;
    auto& marker = engine.CreateObject("Tip", &source, false).AddComponent<Marker>();
    marker._tag = "tip";
    probe._marker = &marker;
    auto& hidden = engine.CreateObject("Hidden", &source, false);
    hidden.SetActive(false);
    engine.FinishBuild(source);
    // Drops whatever building the source has logged, so that the final check sees the copy's hooks
    // alone.
    HookLog().clear();

    SceneObject& copy = ObjectCloner::Clone(engine, source, &rig);
    EXPECT_EQ(copy.Parent(), &rig);
    EXPECT_EQ(copy.Name(), "Emitter");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(copy.GetTransform().LocalScale(), Vec3(2, 2, 2));
    auto* copied = copy.GetComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, &probe);
    EXPECT_FLOAT_EQ(copied->_f, 7.5f);
    EXPECT_EQ(copied->_s, "beam");
    EXPECT_EQ(copied->_list, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(copied->_stats.count, 4);
    // The copy has a Tip child with a Marker of its own, yet the copied field still points at the
    // source's Marker.
    EXPECT_EQ(copied->_marker, &marker) << "references are kept, not remapped";
    ASSERT_EQ(copy.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(copy.GetTransform().Child(0).Object().GetComponent<Marker>()->_tag, "tip");
    EXPECT_FALSE(copy.GetTransform().Child(1).Object().ActiveSelf());
    // No frame has run, so create and enable must have come within Clone itself.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"create:tip", "enable:tip"}));
}

TEST_F(ObjectClonerTest, LeavesOutComponentsThatAreNotRegistered) {
    auto& source = engine.CreateObject("Part");
    source.AddComponent<Unregistered>();
    source.AddComponent<Marker>()._tag = "kept";
    auto& probe = source.AddComponent<Probe>();
    probe.SetEnabled(false);
    SceneObject& copy = ObjectCloner::Clone(engine, source, nullptr);
    EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
    ASSERT_NE(copy.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Marker>()->_tag, "kept");
    ASSERT_NE(copy.GetComponent<Probe>(), nullptr);
    EXPECT_FALSE(copy.GetComponent<Probe>()->Enabled());
}

} // namespace
