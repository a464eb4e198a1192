/*
 * Checks a label that follows a world object on screen, and a small component that switches
 * another object on and off along with itself. The label tests build a holder with a canvas and a
 * follower, then compare the label's rect, its culled flag or its parents with what the target's
 * state calls for. Finishing the holder already places the label and re-parents its canvas, so
 * some checks run before any frame; later changes to the target show only after a frame.
 */
#include "ui/UISetTarget.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/DisableObject.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

namespace {

class UISetTargetTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& cam = Unbuilt("Camera");
        // The camera has to exist before MakeLabel runs, because a label is expected in place as
        // soon as its holder is finished.
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<platform::Camera>();
        Finish(cam);
    }

    /// A world object carrying a label canvas with a follower of `target`.
    UISetTarget& MakeLabel(const std::string& name, platform::SceneObject* target,
                           bool toRoot = true) {
        auto& holder = Unbuilt(name);
        auto& canvas = engine->CreateObject("Canvas", &holder, false);
        canvas.AddComponent<platform::Canvas>();
        auto& label = engine->CreateObject("Label", &canvas, false);
        label.AddComponent<platform::RectTransform>();
        auto& follower = label.AddComponent<UISetTarget>();
        // Fields are set while the holder is still unfinished, so the follower already has them
        // when Finish starts it up.
        SetField(follower, "_target", platform::ObjectRef<platform::SceneObject>(target));
        SetField(follower, "_offset", Vec3{0, 1, 0});
        SetField(follower, "_offsetUI", Vec2{5, -3});
        SetField(follower, "_setParentToNull", toRoot);
        Finish(holder);
        return follower;
    }

    platform::Camera* camera = nullptr;
};

TEST_F(UISetTargetTest, LabelSitsOverTheTargetPlusBothOffsets) {
    auto& target = engine->CreateObject("Crystal");
    target.GetTransform().SetPosition({2, 0, 5});
    UISetTarget& follower = MakeLabel("Holder", &target);
    auto* rect = follower.GetComponent<platform::RectTransform>();

    // Recomputed on each call, so the second comparison uses the moved target. The world offset is
    // added before projection and the UI offset after it, in screen units.
    auto expected = [&] {
        Vec3 p = camera->WorldToScreenPoint(target.GetTransform().Position() + Vec3{0, 1, 0});
        return Vec2{p.x + 5, p.y - 3};
    };
    EXPECT_NEAR(glm::distance(rect->ScreenPosition(), expected()), 0.0f, 1e-3f);
    target.GetTransform().SetPosition({-4, 2, 20});
    engine->Frame(1.0f / 60);
    EXPECT_NEAR(glm::distance(rect->ScreenPosition(), expected()), 0.0f, 1e-3f);
}

// A ship gone into a warp is switched off: its health bar must not float on where it was.
TEST_F(UISetTargetTest, LabelOfASwitchedOffTargetIsCulledUntilItIsBack) {
    auto& target = engine->CreateObject("Ship");
    UISetTarget& follower = MakeLabel("Holder", &target);
    auto* rect = follower.GetComponent<platform::RectTransform>();
    engine->Frame(1.0f / 60);
    EXPECT_FALSE(rect->Culled());
    target.SetActive(false);
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(rect->Culled());
    target.SetActive(true);
    engine->Frame(1.0f / 60);
    EXPECT_FALSE(rect->Culled());
}

TEST_F(UISetTargetTest, CanvasesMoveUnderOneSharedRootCreatedOnFirstNeed) {
    auto& target = engine->CreateObject("Target");
    // The root is shared by the whole class, so this also shows that none is left from an earlier
    // test.
    EXPECT_EQ(UISetTarget::SharedRoot(), nullptr);
    UISetTarget& a = MakeLabel("A", &target);
    platform::Transform* root = UISetTarget::SharedRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Object().Name(), "Canvases");
    UISetTarget& b = MakeLabel("B", &target);
    EXPECT_EQ(UISetTarget::SharedRoot(), root);
    // The label's parent is its canvas, whose parent is now the root instead of the holder.
    EXPECT_EQ(a.Object().Parent()->Parent(), &root->Object());
    EXPECT_EQ(b.Object().Parent()->Parent(), &root->Object());
    EXPECT_EQ(root->ChildCount(), 2u);

    UISetTarget& kept = MakeLabel("C", &target, false);
    EXPECT_EQ(kept.Object().Parent()->Parent()->Name(), "C");
}

TEST_F(UISetTargetTest, WithoutTargetTheFollowerSwitchesItselfOff) {
    UISetTarget& follower = MakeLabel("Holder", nullptr);
    EXPECT_FALSE(follower.Enabled());
}

TEST_F(UISetTargetTest, DisableObjectFollowsItsOwnRunningState) {
    auto& other = engine->CreateObject("Other");
    other.SetActive(false);
    auto& o = Unbuilt("Owner");
    auto& d = o.AddComponent<DisableObject>();
    SetField(d, "_object", platform::ObjectRef<platform::SceneObject>(&other));
    Finish(o);
    // Finishing the owner enables the component, which switches the inactive object on.
    EXPECT_TRUE(other.ActiveSelf());
    d.SetEnabled(false);
    EXPECT_FALSE(other.ActiveSelf());
    d.SetEnabled(true);
    EXPECT_TRUE(other.ActiveSelf());
    // Deactivating the owner counts like disabling the component.
    o.SetActive(false);
    EXPECT_FALSE(other.ActiveSelf());

    auto& lone = engine->CreateObject("Lone").AddComponent<DisableObject>();
    lone.SetEnabled(false); // no object set: nothing to do
}

} // namespace
