// World poses are cached: every change of a local pose or of a parent must reach the cached
// values of the whole subtree, whatever was read in between.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Compares by component with a tolerance, since turns by 90 degrees leave small rounding errors.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class CountingObserver : public PoseObserver {
public:
    void OnPoseChanged(Transform&) override { ++calls; }
    int calls = 0;
};

// A three-level chain; the grandchild's pose is read (and cached) before each change.
struct Chain {
    // The engine comes first because the references below are initialised from it in declaration
    // order, each parent before its child.
    Engine engine;
    SceneObject& root = engine.CreateObject("Root");
    SceneObject& child = engine.CreateObject("Child", &root);
    SceneObject& leaf = engine.CreateObject("Leaf", &child);
    // With the root at the origin these offsets put the leaf at (1,0,2), the starting point for
    // the expected positions below.
    Chain() {
        child.GetTransform().SetLocalPosition({0, 0, 2});
        leaf.GetTransform().SetLocalPosition({1, 0, 0});
    }
    Transform& Leaf() { return leaf.GetTransform(); }
};

TEST(TransformCache, EveryAncestorChangeReachesACachedDescendant) {
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas capture nothing; they get a fresh
        // chain each time.
        void (*apply)(Chain&);
        Vec3 position; // of the leaf afterwards
        Vec3 forward;
    };
    const Case cases[] = {
        {"root moved",
         [](Chain& c) {
             c.root.GetTransform().SetPosition({10, 0, 0});
         },
         {11, 0, 2},
         {0, 0, 1}},
        {"root local position",
         [](Chain& c) {
             c.root.GetTransform().SetLocalPosition({0, 5, 0});
         },
         {1, 5, 2},
         {0, 0, 1}},
        {"root turned right",
         [](Chain& c) {
             // The turn carries z onto x and x onto -z, so (1,0,2) becomes (2,0,-1).
             c.root.GetTransform().SetEulerAngles({0, 90, 0});
         },
         {2, 0, -1},
         {1, 0, 0}},
        {"middle turned locally",
         [](Chain& c) {
             // The middle stays at (0,0,2) and only the leaf's offset turns, from (1,0,0) to
             // (0,0,-1), giving (0,0,1).
             c.child.GetTransform().Rotate({0, 90, 0});
         },
         {0, 0, 1},
         {1, 0, 0}},
        {"root scaled",
         [](Chain& c) {
             // Scale stretches both offsets below the root: (1,0,2) becomes (2,0,4), with the
             // direction unchanged.
             c.root.GetTransform().SetLocalScale({2, 2, 2});
         },
         {2, 0, 4},
         {0, 0, 1}},
        {"middle local rotation",
         [](Chain& c) {
             c.child.GetTransform().SetLocalRotation(math::Euler({0, 180, 0}));
         },
         {-1, 0, 2},
         {0, 0, -1}},
        {"middle re-parented to the world, keeping its local pose",
         [](Chain& c) {
             // Moves the leaf to (6,0,2) and has that cached, so a value left over after the
             // detachment would differ from the expected (1,0,2).
             c.root.GetTransform().SetPosition({5, 0, 0});
             (void)c.Leaf().Position();
             c.child.GetTransform().SetParent(nullptr, false);
         },
         {1, 0, 2},
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Chain chain;
        ExpectNear(chain.Leaf().Position(), {1, 0, 2}); // cached now
        (void)chain.Leaf().Rotation();
        (void)chain.Leaf().LossyScale();
        (void)chain.Leaf().WorldToLocal();
        // The reads above have filled the caches for position, rotation, scale and inverse matrix,
        // so a change that misses one of them shows up below.
        c.apply(chain);
        SCOPED_TRACE(c.change);
        ExpectNear(chain.Leaf().Position(), c.position);
        ExpectNear(chain.Leaf().Forward(), c.forward);
        // Goes through the matrices in both directions, which could be stale even when the
        // position is right.
        ExpectNear(chain.Leaf().TransformPoint({0, 0, 0}), c.position);
        ExpectNear(chain.Leaf().InverseTransformPoint(c.position), {0, 0, 0});
    }
}

// A turn keeps the transform's own cached world position and scale but must reach everything
// that does depend on it: its matrix, its rotation and its children.
TEST(TransformCache, ATurnKeepsTheOwnPositionAndMovesWhatHangsOnIt) {
    struct Case {
        const char* turn;
        void (*apply)(Transform&);
    };
    const Case cases[] = {
        {"world rotation",
         [](Transform& t) {
             t.SetRotation(math::Euler({0, 90, 0}));
         }},
        {"local rotation",
         [](Transform& t) {
             t.SetLocalRotation(math::Euler({0, 90, 0}));
         }},
        {"local Euler angles",
         [](Transform& t) {
             t.SetLocalEulerAngles({0, 90, 0});
         }},
        {"rotated by itself",
         [](Transform& t) {
             t.Rotate({0, 90, 0});
         }},
        {"rotated about an axis",
         [](Transform& t) {
             t.RotateAround({0, 1, 0}, 90);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        Chain chain;
        // Moved and scaled parents make the kept values distinctive: the middle lands at 10 + 0
        // and 2 * 2, so (10,0,4), and the leaf one doubled unit further along x.
        chain.root.GetTransform().SetPosition({10, 0, 0});
        chain.root.GetTransform().SetLocalScale({2, 2, 2});
        Transform& middle = chain.child.GetTransform();
        ExpectNear(middle.Position(), {10, 0, 4});
        ExpectNear(middle.LossyScale(), {2, 2, 2});
        ExpectNear(chain.Leaf().Position(), {12, 0, 4});
        (void)middle.LocalToWorld();
        (void)middle.WorldToLocal();
        c.apply(middle);
        ExpectNear(middle.Position(), {10, 0, 4});
        ExpectNear(middle.LossyScale(), {2, 2, 2});
        ExpectNear(middle.Forward(), {1, 0, 0});
        // Local x now points along world -z and is doubled by the root's scale, so z goes from 4
        // to 2. The leaf, at that same local point, must agree.
        ExpectNear(middle.TransformPoint({1, 0, 0}), {10, 0, 2});
        ExpectNear(middle.InverseTransformPoint({10, 0, 2}), {1, 0, 0});
        ExpectNear(chain.Leaf().Position(), {10, 0, 2});
    }
}

TEST(TransformCache, ScaleAndPoseFollowAReparentThatKeepsTheWorldPose) {
    Engine engine;
    SceneObject& a = engine.CreateObject("A");
    SceneObject& b = engine.CreateObject("B");
    SceneObject& item = engine.CreateObject("Item", &a);
    a.GetTransform().SetLocalScale({2, 2, 2});
    b.GetTransform().SetPosition({0, 0, 10});
    item.GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(item.GetTransform().LossyScale(), {2, 2, 2});
    // The world pose is kept by default: the item stays at (2,0,0) with scale 2, which under the
    // unscaled B means local position (2,0,-10).
    item.GetTransform().SetParent(&b.GetTransform());
    ExpectNear(item.GetTransform().Position(), {2, 0, 0});
    ExpectNear(item.GetTransform().LossyScale(), {2, 2, 2});
    // Proves the item now follows B: 20 - 10 gives z = 10.
    b.GetTransform().SetPosition({0, 0, 20});
    ExpectNear(item.GetTransform().Position(), {2, 0, 10});
}

TEST(TransformCache, AWatchedTransformReportsEachChangeOnceUntilItIsReadAgain) {
    Chain chain;
    CountingObserver observer;
    chain.Leaf().Watch(observer);
    (void)chain.Leaf().Position();
    const uint32_t version = chain.Leaf().PoseVersion();
    // The read above made the leaf's pose current, so this first change is reported and marks it
    // stale.
    chain.root.GetTransform().SetPosition({1, 0, 0});
    chain.child.GetTransform().SetPosition({2, 0, 0}); // still stale: no second report
    EXPECT_EQ(observer.calls, 1);
    EXPECT_NE(chain.Leaf().PoseVersion(), version);
    (void)chain.Leaf().Position();
    chain.Leaf().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(observer.calls, 2);
    // The leaf has not been read since its last move, so this report does not depend on the pose
    // being current.
    chain.leaf.SetLayer(3); // a layer change is reported too
    EXPECT_EQ(observer.calls, 3);
    // The read that follows makes the pose current again, so the silence after the root's move is
    // due to the removal and not to a stale pose.
    chain.Leaf().Unwatch(observer);
    (void)chain.Leaf().Position();
    chain.root.GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(observer.calls, 3);
}

} // namespace
