/*
 * Exercises PhysicsWorld through sphere overlaps, raycasts, solid contacts, and colliders that
 * change between frames. Tests place objects, usually run a frame of one physics step, then
 * compare names or positions. Overlap results are compared as ordered name lists, because hits
 * must come in creation order whatever order the world stores them in. Two tests compute the
 * expected hits by brute force, and the rest use distances worked out by hand. Tests that loop
 * over whole scenes build a new Engine for each case, so no colliders carry over.
 */
#include "PhysicsFixture.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <random>

using namespace physics_test;
using Names_ = std::vector<std::string>;

namespace {
class PhysicsWorldTest : public PhysicsFixture {};
} // namespace

// --- OverlapSphere -----------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, OverlapReturnsCreationOrderNotRegistrationOrder) {
    auto& late = Sphere("First", {1, 0, 0}, 0.5f);
    late.SetActive(false); // registers only when activated, after the others
    // A trigger and, below, a collider on a body are mixed in, so the order has to hold across
    // kinds of collider as well.
    Box("Second", {0, 0, 2}, {1, 1, 1}, true);
    auto& third = Sphere("Third", {-1, 0, 0}, 0.5f);
    Body(third);
    late.SetActive(true);
    std::vector<Collider*> hits;
    world.OverlapSphere({0, 0, 0}, 3, LayerMask::All(), hits);
    EXPECT_EQ(Names(hits), (Names_{"First", "Second", "Third"}));
}

TEST_F(PhysicsWorldTest, OverlapKeepsCreationOrderForFewAndForManyHits) {
    // Spheres created along a spiral walking inwards, so the grid's cells hand them out in an
    // order unlike creation; queries meeting a few, a few dozen and hundreds of them must all
    // list them in creation order (the brute-force answer).
    struct Placed {
        std::string name;
        Vec3 pos;
    };
    // Keeps names and positions in creation order, so the expected list can be built without
    // asking the world and needs no sorting.
    std::vector<Placed> placed;
    for (int i = 0; i < 400; ++i) {
        // Each sphere turns 2.4 radians further and sits 0.15 closer to the origin, from 60 for s0
        // down to 0.15 for s399. On the outer turns, spheres created one after the other are over
        // 100 units apart.
        const float a = static_cast<float>(i) * 2.4f, r = 60.0f - static_cast<float>(i) * 0.15f;
        placed.push_back({"s" + std::to_string(i), {r * std::cos(a), 0, r * std::sin(a)}});
        Sphere(placed.back().name, placed.back().pos, 0.5f);
    }
    engine.Frame(Step);
    const float radii[] = {3, 12, 30, 90};
    for (float radius : radii) {
        SCOPED_TRACE(radius);
        const Vec3 centre{5, 0, -3};
        Names_ expected;
        // Two spheres overlap when their centres are no further apart than the sum of their radii;
        // 0.5 is the radius of each placed sphere.
        for (const Placed& p : placed)
            if (glm::length(p.pos - centre) <= radius + 0.5f) expected.push_back(p.name);
        std::vector<Collider*> hits;
        world.OverlapSphere(centre, radius, LayerMask::All(), hits);
        EXPECT_EQ(Names(hits), expected);
    }
}

// Colliders of every size, from points to ones wider than the coarsest cells, static and on
// bodies, moved, resized across cell sizes and switched off: every query must give what testing
// each collider's own shape gives, in creation order, including shapes that only touch it.
TEST_F(PhysicsWorldTest, OverlapMatchesTestingEveryColliderAcrossSizesAndChanges) {
    // A fixed seed repeats the same scene on each run, so a failure can be reproduced. Adding or
    // removing a draw shifts all values after it.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> place(-150, 150), height(-3, 3), unit(0, 1);
    const float radii[] = {0.1f, 0.5f, 2, 5, 7, 20, 40, 200, 500};
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        const Vec3 p{place(rng), height(rng), place(rng)};
        SceneObject* o;
        // Every tenth object is a box, and every second box is a trigger.
        if (i % 10 == 9) {
            const Vec3 size{1 + 60 * unit(rng), 1 + 5 * unit(rng), 1 + 20 * unit(rng)};
            o = &Box("B" + std::to_string(i), p, size, i % 20 == 19,
                     math::Euler(0, 360 * unit(rng), 0));
        } else {
            o = &Sphere("S" + std::to_string(i), p, radii[rng() % std::size(radii)], i % 7 == 0);
        }
        // Kinematic bodies are not pushed out of the shapes they overlap, so the crowded scene
        // stays where it was placed. Boxes have odd indices, so bodies go to spheres alone.
        if (i % 4 == 0) Body(*o).SetKinematic(true);
        objects.push_back(o);
    }
    // Exactly touching at cell corners: a small sphere and one of a coarser level.
    objects.push_back(&Sphere("TouchSmall", {10, 0, 5}, 2));
    objects.push_back(&Sphere("TouchLarge", {-30, 0, 0}, 20));
    // Compares a world query with a direct test of each active collider: bounds first, then the
    // exact shape. Sorting by OrderKey gives the creation order that the query must reproduce.
    auto expect = [&](const Vec3& centre, float radius) {
        const detail::WorldShape query = detail::MakeSphere(centre, radius);
        std::vector<Collider*> all;
        for (auto* o : objects)
            if (o->ActiveInHierarchy()) all.push_back(o->GetComponent<Collider>());
        std::sort(all.begin(), all.end(),
                  [](Collider* a, Collider* b) { return a->OrderKey() < b->OrderKey(); });
        Names_ expected;
        for (auto* c : all)
            if (c->Bounds().Overlaps(query.Bounds()) &&
                detail::Overlap(c->ComputeWorldShape(), query))
                expected.push_back(c->Name());
        std::vector<Collider*> hits;
        world.OverlapSphere(centre, radius, LayerMask::All(), hits);
        EXPECT_EQ(Names(hits), expected)
            << centre.x << "," << centre.y << "," << centre.z << " r " << radius;
    };
    auto queries = [&] {
        // These two queries touch a sphere exactly. From x = 17 to TouchSmall at 10 is 7 = 5 + 2,
        // and from x = -4 to TouchLarge at -30 is 26 = 6 + 20. A strict comparison, or a cell
        // range cut one cell short, would lose the hit.
        expect({17, 0, 5}, 5);
        expect({-4, 0, 0}, 6);
        for (int q = 0; q < 150; ++q)
            expect({place(rng), height(rng), place(rng)}, 40 * unit(rng));
    };
    StepOnce();
    queries();
    // Changes every third object, and the conditions overlap on purpose: odd indices move, spheres
    // at multiples of 15 get a new radius, multiples of 33 are switched off. Index 165 gets all
    // three. The two touching spheres come after index 299 and stay put, so the exact queries
    // still apply in the second round.
    for (int i = 0; i < 300; i += 3) {
        Transform& t = objects[static_cast<size_t>(i)]->GetTransform();
        if (i % 2) t.SetPosition({place(rng), height(rng), place(rng)});
        if (auto* sphere = objects[static_cast<size_t>(i)]->GetComponent<SphereCollider>();
            sphere && i % 5 == 0)
            sphere->SetRadius(radii[rng() % std::size(radii)]);
        if (i % 11 == 0) objects[static_cast<size_t>(i)]->SetActive(false);
    }
    // Lets the world take in the changes before it is queried again.
    StepOnce();
    queries();
}

TEST_F(PhysicsWorldTest, OverlapFiltersByLayerMaskAndRunningState) {
    auto& a = Sphere("OnLayer3", {1, 0, 0}, 0.5f);
    a.SetLayer(3);
    // A trigger, which overlap queries report just like a solid collider.
    auto& b = Sphere("OnLayer5", {0, 0, 1}, 0.5f, true);
    b.SetLayer(5);
    // This sphere and the next sit at the query's centre, so nothing but their inactive or
    // disabled state can keep them out.
    Sphere("Inactive", {0, 0, 0}, 0.5f).SetActive(false);
    Sphere("Disabled", {0, 0, 0}, 0.5f).GetComponent<SphereCollider>()->SetEnabled(false);
    // Its nearest point is at x = 3.5, beyond the query radius of 2.
    Sphere("TooFar", {4, 0, 0}, 0.5f);
    struct Case {
        LayerMask mask;
        Names_ expected;
    };
    const Case cases[] = {
        {LayerMask::All(), {"OnLayer3", "OnLayer5"}},
        {LayerMask::Of(3), {"OnLayer3"}},
        {LayerMask::Of(5), {"OnLayer5"}},
        {LayerMask{(1u << 3) | (1u << 5)}, {"OnLayer3", "OnLayer5"}},
        {LayerMask::Of(0), {}},
        {LayerMask::None(), {}},
    };
    std::vector<Collider*> hits{nullptr, nullptr}; // stale content is cleared
    for (const Case& c : cases) {
        world.OverlapSphere({0, 0, 0}, 2, c.mask, hits);
        EXPECT_EQ(Names(hits), c.expected) << c.mask.bits;
    }
}

TEST_F(PhysicsWorldTest, OverlapTestsTheTrueShapeNotItsBounds) {
    // A box turned 45 degrees about y: its corner points along +x to x = 1.414.
    Box("Diamond", {0, 0, 0}, {2, 2, 2}, false, math::Euler(0, 45, 0));
    // A sphere scaled by 3 on one axis uses the largest axis for its radius.
    auto& ball = Sphere("Ball", {0, 0, 10}, 0.5f);
    ball.GetTransform().SetLocalScale({1, 3, 1});
    struct Case {
        Vec3 centre;
        float radius;
        Names_ expected;
    };
    // The corner at 1.414 is 0.586 from x = 2, which lies between the radii 0.57 and 0.6. The
    // point {1.3, 0, 1.3} is 1.84 from the centre and so 0.84 from the turned face, out of reach
    // of 0.3. The ball ends at z = 11.5, so 11.4 hits, while 11.7 less 0.1 stops at 11.6.
    const Case cases[] = {
        {{2.0f, 0, 0}, 0.6f, {"Diamond"}}, // reaches the corner
        {{2.0f, 0, 0}, 0.57f, {}},         // falls short of it
        {{1.3f, 0, 1.3f}, 0.3f, {}},       // inside the bounds, outside the turned box
        {{0, 0, 11.4f}, 0.1f, {"Ball"}},   // radius 1.5 after scaling
        {{0, 0, 11.7f}, 0.1f, {}},
    };
    std::vector<Collider*> hits;
    for (const Case& c : cases) {
        world.OverlapSphere(c.centre, c.radius, LayerMask::All(), hits);
        EXPECT_EQ(Names(hits), c.expected) << c.centre.x << "," << c.centre.z;
    }
}

TEST_F(PhysicsWorldTest, OverlapFindsCollidersMovedByHandAndAcrossManyCells) {
    auto& mover = Sphere("Mover", {0, 0, 0}, 0.5f);
    // Its top is at y = -0.5, so a query of radius 1 at height 0 meets it anywhere within its
    // extent.
    Box("Floor", {0, -1, 0}, {1000, 1, 1000}); // spans far more cells than a query
    StepOnce();
    mover.GetTransform().SetPosition({100, 0, 100}); // a teleport, no step since
    engine.Frame(0.001f);                            // a frame without a physics step
    std::vector<Collider*> hits;
    world.OverlapSphere({100, 0, 100}, 1, LayerMask::All(), hits);
    // Mover comes first because it was created before Floor.
    EXPECT_EQ(Names(hits), (Names_{"Mover", "Floor"}));
    world.OverlapSphere({0, 0, 0}, 1, LayerMask::All(), hits);
    EXPECT_EQ(Names(hits), (Names_{"Floor"}));
}

TEST_F(PhysicsWorldTest, OverlapKeepsCallerBufferCapacity) {
    for (int i = 0; i < 20; ++i)
        Sphere("S", {float(i), 0, 0}, 0.4f);
    std::vector<Collider*> hits;
    hits.reserve(64);
    const auto* data = hits.data();
    world.OverlapSphere({10, 0, 0}, 5, LayerMask::All(), hits);
    // With radii 5 and 0.4 the query reaches from x = 4.6 to 15.4, which takes in the spheres at 5
    // to 15, eleven of them.
    EXPECT_EQ(hits.size(), 11u);
    // An unchanged data pointer shows that the results went into the caller's storage without
    // reallocation, so a buffer can be reused from query to query.
    EXPECT_EQ(hits.data(), data);
}

// --- solid contacts ----------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, WallStopsADynamicBodyAndTakesTheVelocityIntoIt) {
    struct Case {
        const char* wallKind;
        bool kinematicWall;
        bool boxShip;
    };
    const Case cases[] = {
        {"static", false, false}, {"kinematic", true, false}, {"static, box ship", false, true}};
    for (const Case& c : cases) {
        // A fresh engine for each case; the fixture's own world plays no part here.
        Engine e;
        e.AddModule<PhysicsWorld>();
        auto& wall = e.CreateObject("Wall");
        wall.GetTransform().SetPosition({5, 0, 0});
        wall.AddComponent<BoxCollider>().SetSize({2, 4, 40}); // face at x = 4
        if (c.kinematicWall) wall.AddComponent<Rigidbody>().SetKinematic(true);
        auto& ship = e.CreateObject("Ship");
        if (c.boxShip)
            ship.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        else
            ship.AddComponent<SphereCollider>().SetRadius(0.5f);
        auto& body = ship.AddComponent<Rigidbody>();
        for (int i = 0; i < 100; ++i) {
            // Set again before each step because the contact removes the part pointing into the
            // wall. Over 100 steps of 0.02 s the z speed of 3 carries the ship 6 units, still well
            // within the wall's 20 on that side. In x it stops at 4 - 0.5 = 3.5, for the sphere
            // and the box alike.
            body.SetVelocity({10, 0, 3}); // a controller pushing into the wall every step
            e.Frame(Step);
        }
        const Vec3 p = ship.GetTransform().Position();
        EXPECT_NEAR(p.x, 3.5f, 1e-3f) << c.wallKind;
        EXPECT_NEAR(p.z, 6.0f, 1e-3f) << c.wallKind << ": slides along the wall";
        EXPECT_NEAR(body.Velocity().x, 0, 1e-4f) << c.wallKind;
        EXPECT_NEAR(body.Velocity().z, 3, 1e-4f) << c.wallKind;
        EXPECT_EQ(wall.GetTransform().Position(), Vec3(5, 0, 0)) << c.wallKind;
    }
}

TEST_F(PhysicsWorldTest, BodyStartingDeepInsideAWallLeavesThroughTheNearestFace) {
    Box("Wall", {0, 0, 0}, {10, 10, 2}); // thin along z
    auto& ship = Sphere("Ship", {1, 0, 0.3f}, 0.5f);
    Body(ship);
    StepOnce();
    // The face at z = 1 is 0.7 away from the ship's centre, while the x faces are at least 4 away,
    // so the ship leaves along z and rests at 1 + 0.5 = 1.5. Its x must not change.
    EXPECT_NEAR(ship.GetTransform().Position().z, 1.5f, 1e-4f);
    EXPECT_NEAR(ship.GetTransform().Position().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, KinematicAndTriggerCollidersAreNotBarriersOfTheWrongKind) {
    Box("Wall", {0, 0, 0}, {2, 2, 2});
    Box("Zone", {10, 0, 0}, {2, 2, 2}, true);
    auto& gate = Sphere("Gate", {0, 0, 0.5f}, 0.5f); // kinematic inside the wall
    Body(gate).SetKinematic(true);
    auto& ghost = Sphere("Ghost", {10, 0, 0}, 0.5f); // dynamic inside a trigger
    Body(ghost);
    auto& other = Sphere("Other", {20, 0, 0}, 0.5f); // dynamic overlapping a dynamic
    Body(other);
    auto& other2 = Sphere("Other2", {20.5f, 0, 0}, 0.5f);
    Body(other2);
    StepOnce();
    // Exact comparisons, since no contact may shift these objects even slightly. The last two
    // spheres are 0.5 apart with radii adding up to 1, so they overlap and still do not push each
    // other.
    EXPECT_EQ(gate.GetTransform().Position(), Vec3(0, 0, 0.5f));
    EXPECT_EQ(ghost.GetTransform().Position(), Vec3(10, 0, 0));
    EXPECT_EQ(other.GetTransform().Position(), Vec3(20, 0, 0));
    EXPECT_EQ(other2.GetTransform().Position(), Vec3(20.5f, 0, 0));
}

TEST_F(PhysicsWorldTest, PushOutRespectsFrozenAxes) {
    // The wall's face is slanted; a body frozen on y may only leave along x/z.
    Box("Ramp", {0, 0, 0}, {4, 4, 4}, false, math::Euler(0, 0, 30));
    auto& ship = Sphere("Ship", {2.2f, 0.5f, 0}, 0.5f);
    Body(ship).SetConstraints(RigidbodyConstraints::FreezePositionY);
    StepOnce();
    const Vec3 p = ship.GetTransform().Position();
    // The slanted normal has a y part, so pushing straight along it would lift the ship; the
    // frozen axis has to keep its value while x takes up the push.
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_GT(p.x, 2.2f);
    std::vector<Collider*> hits;
    // Slightly smaller than the ship's radius of 0.5, so resting against the ramp does not count
    // as a hit and finding Ship alone proves that it is clear.
    world.OverlapSphere(p, 0.49f, LayerMask::All(), hits);
    EXPECT_EQ(Names(hits), (Names_{"Ship"}));
}

// --- bodies and transforms ---------------------------------------------------------------------

TEST_F(PhysicsWorldTest, ColliderOnAChildMovesWithItsBody) {
    auto& ship = engine.CreateObject("Ship");
    auto& body = Body(ship);
    auto& hull = Sphere("Hull", {0, 0, 1}, 0.5f, false, &ship);
    // The hull has no Rigidbody of its own, so it attaches to the one on its parent.
    EXPECT_EQ(hull.GetComponent<SphereCollider>()->AttachedRigidbody(), &body);
    // One step of 0.02 s moves the ship by 1, which brings the hull from {0, 0, 1} to {1, 0, 1}.
    body.SetVelocity({50, 0, 0});
    StepOnce();
    std::vector<Collider*> hits;
    world.OverlapSphere({1, 0, 1}, 0.1f, LayerMask::All(), hits);
    EXPECT_EQ(Names(hits), (Names_{"Hull"}));
    body.SetEnabled(false); // no body: the hull becomes static
    EXPECT_EQ(hull.GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsWorldTest, TeleportedBodyContinuesFromItsNewPlace) {
    auto& ship = Sphere("Ship", {0, 0, 0}, 0.5f);
    auto& body = Body(ship);
    body.SetVelocity({1, 0, 0});
    StepOnce();
    ship.GetTransform().SetPosition({100, 0, 0});
    StepOnce();
    // One step at speed 1 adds 0.02 to the new place. A body that went on from its own remembered
    // position would end near 0.04.
    EXPECT_NEAR(ship.GetTransform().Position().x, 100.02f, 1e-4f);
}

// --- raycast -----------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, RaycastReturnsTheNearestHitWithPointAndNormal) {
    Sphere("Far", {0, 0, 10}, 1);
    Box("Near", {0, 0, 5}, {2, 2, 2});
    auto& zone = Sphere("Zone", {0, 0, 2}, 0.5f, true);
    zone.SetLayer(4);
    RaycastHit hit;
    // The direction has length 2, but distance is still measured in world units: the zone's
    // surface is at 2 - 0.5 = 1.5.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, 100, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider->Name(), "Zone");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    // The final false leaves triggers out, so the ray passes through Zone and stops at the box's
    // face at z = 4.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::All(), hit, false));
    EXPECT_EQ(hit.collider->Name(), "Near");
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.point, Vec3(0, 0, 4)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, -1)), 0, 1e-5f);
    LayerMask notZone{~(1u << 4)};
    ASSERT_TRUE(world.Raycast({0, 0, 20}, {0, 0, -1}, 100, notZone, hit));
    EXPECT_EQ(hit.collider->Name(), "Far");
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(0, 0, 1)), 0, 1e-5f);
    // Seen from z = 20, Far begins at z = 11, a distance of 9, so a limit of 8.5 falls short of
    // it.
    EXPECT_FALSE(world.Raycast({0, 0, 20}, {0, 0, -1}, 8.5f, notZone, hit));
    // A zero direction has no heading, and the ray is expected to report a miss.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100, LayerMask::All(), hit));
}

// --- without a world ---------------------------------------------------------------------------

TEST(PhysicsWithoutWorld, CollidersAndBodiesAreInert) {
    // Quiet is set on Log itself rather than on this engine, so it has to be turned off again at
    // the end. The checks are EXPECTs because a failing ASSERT would return before that line.
    Log::SetQuiet(true);
    Engine e;
    auto& o = e.CreateObject("Lonely");
    auto& c = o.AddComponent<SphereCollider>();
    auto& b = o.AddComponent<Rigidbody>();
    b.SetVelocity({1, 0, 0});
    e.Frame(0.02f);
    EXPECT_FALSE(c.IsRegistered());
    EXPECT_EQ(c.AttachedRigidbody(), nullptr);
    // The velocity has no effect, as no world is there to step the body.
    EXPECT_EQ(o.GetTransform().Position(), Vec3(0, 0, 0));
    Log::SetQuiet(false);
}

namespace {

using namespace physics_test;

// Adds At, which runs an overlap query into a vector of its own and returns the names, so that a
// check fits on one line.
class StaticColliderTest : public PhysicsFixture {
protected:
    std::vector<std::string> At(Vec3 centre, float radius, LayerMask mask = LayerMask::All()) {
        std::vector<Collider*> hits;
        world.OverlapSphere(centre, radius, mask, hits);
        return Names(hits);
    }
};

// Colliders are not re-read every step (static ones when told of a change, those of bodies
// when their pose changed): each way a shape can change must still reach the queries by the
// next frame, with or without a body.
TEST_F(StaticColliderTest, EveryChangeOfAShapeReachesTheNextFramesQueries) {
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas cannot capture anything and must work through
        // the two objects passed in.
        void (*apply)(SceneObject& rock, SceneObject& holder);
        Vec3 probe;       // a small query here finds the rock after the change
        // The grown rock still covers the origin, so that case names an empty spot at {100, 0,
        // 100} instead. Its probe at x = 5 with radius 0.5 would miss the old radius of 1.
        Vec3 formerPlace; // and no longer here
    };
    const Case cases[] = {
        {"moved itself",
         [](SceneObject& rock, SceneObject&) {
             rock.GetTransform().SetPosition({40, 0, 0});
         },
         {40, 0, 0},
         {0, 0, 0}},
        {"moved with its parent",
         [](SceneObject&, SceneObject& holder) {
             holder.GetTransform().SetPosition({0, 0, 60});
         },
         {0, 0, 60},
         {0, 0, 0}},
        {"turned with its parent about a far pivot",
         [](SceneObject&, SceneObject& holder) {
             holder.GetTransform().SetLocalPosition({-20, 0, 0});
             holder.GetTransform().SetEulerAngles({0, 180, 0});
         },
         {-20, 0, 0},
         {0, 0, 0}},
        {"radius grown",
         [](SceneObject& rock, SceneObject&) { rock.GetComponent<SphereCollider>()->SetRadius(6); },
         {5, 0, 0},
         {100, 0, 100}},
        {"centre offset",
         [](SceneObject& rock, SceneObject&) {
             rock.GetComponent<SphereCollider>()->SetCenter({0, 0, 30});
         },
         {0, 0, 30},
         {0, 0, 0}},
        {"re-parented, keeping its local pose",
         [](SceneObject& rock, SceneObject& holder) {
             holder.GetTransform().SetPosition({0, 0, 10});
             // Passing false keeps the local pose, so the holder's offset of 10 along z is
             // dropped. With no parent left, the local position set next is also the world
             // position.
             rock.GetTransform().SetParent(nullptr, false);
             rock.GetTransform().SetLocalPosition({-50, 0, 0});
         },
         {-50, 0, 0},
         {0, 0, 0}},
        {"turned itself with a centre offset",
         [](SceneObject& rock, SceneObject&) {
             // The offset {0, 0, 30} turned by 90 degrees about y lands at {30, 0, 0}, while the
             // rock's own position stays at the origin. The position is read before the turn, so a
             // change of rotation alone, made after the pose was last read, must still reach the
             // collider.
             rock.GetComponent<SphereCollider>()->SetCenter({0, 0, 30});
             (void)rock.GetTransform().Position();
             rock.GetTransform().SetEulerAngles({0, 90, 0});
         },
         {30, 0, 0},
         {0, 0, 0}},
    };
    for (const bool withBody : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (withBody ? ", with a kinematic body" : ""));
            // Hides the fixture's engine, so each combination starts with a lone rock at the
            // origin.
            Engine engine;
            PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
            SceneObject& holder = engine.CreateObject("Holder");
            SceneObject& rock = engine.CreateObject("Rock", &holder);
            rock.AddComponent<SphereCollider>().SetRadius(1);
            if (withBody) rock.AddComponent<Rigidbody>().SetKinematic(true);
            engine.Frame(Step);
            std::vector<Collider*> hits;
            // Confirms that the world already holds the rock at its old place. Without this, the
            // change could pass merely by being part of the first registration.
            physics.OverlapSphere({0, 0, 0}, 0.5f, LayerMask::All(), hits);
            ASSERT_EQ(hits.size(), 1u);
            c.apply(rock, holder);
            engine.Frame(Step);
            physics.OverlapSphere(c.probe, 0.5f, LayerMask::All(), hits);
            EXPECT_EQ(Names(hits), (std::vector<std::string>{"Rock"}));
            physics.OverlapSphere(c.formerPlace, 0.5f, LayerMask::All(), hits);
            EXPECT_TRUE(hits.empty());
        }
}

TEST_F(StaticColliderTest, AColliderThatLosesItsBodyIsStillFoundWhereItWasLeft) {
    auto& crate = Sphere("Crate", {0, 0, 0}, 1);
    auto& body = Body(crate);
    body.SetVelocity({50, 0, 0});
    StepOnce(); // one step of 1 unit
    body.SetEnabled(false);
    // The crate was last stepped at x = 1 as part of a body, so its entry there has to be replaced
    // once it counts as static.
    crate.GetTransform().SetPosition({0, 0, 30}); // moved by hand once static
    StepOnce();
    EXPECT_EQ(At({0, 0, 30}, 0.5f), (std::vector<std::string>{"Crate"}));
    EXPECT_TRUE(At({1, 0, 0}, 0.5f).empty());
}

TEST_F(StaticColliderTest, AStaticWallStillStopsABodyAfterItWasMoved) {
    auto& wall = Box("Wall", {0, 0, 0}, {1, 4, 20});
    // Registers the wall at its first place, so the later move tests an update and not a first
    // insertion.
    StepOnce();
    wall.GetTransform().SetPosition({5, 0, 0});
    auto& ship = Sphere("Ship", {3, 0, 0}, 0.5f);
    // The moved wall's face is at 5 - 0.5 = 4.5, so a ship of radius 0.5 must stop at 4.
    // Unhindered, ten steps would take it from 3 to 8.
    Body(ship).SetVelocity({25, 0, 0}); // half a unit per step toward the moved wall
    for (int i = 0; i < 10; ++i)
        StepOnce();
    EXPECT_LE(ship.GetTransform().Position().x, 4.0f + 1e-3f);
}

TEST_F(StaticColliderTest, CollidersFarBeyondTheGridAreFoundAndLeaveCleanly) {
    // Far enough apart that no dense grid covers both: the far ones go to the list every query
    // tests.
    const Vec3 places[] = {{0, 0, 0}, {1e6f, 0, 0}, {-1e6f, 0, 5e5f}, {3e4f, 0, -3e4f}};
    std::vector<SceneObject*> objects;
    for (const Vec3& p : places)
        objects.push_back(&Sphere("P", p, 1));
    StepOnce();
    for (const Vec3& p : places)
        EXPECT_EQ(At(p, 0.5f).size(), 1u) << p.x << "," << p.z;
    // Swaps the roles: one collider comes into the grid from far away while another leaves it. The
    // queries below check the new place and both vacated ones, so a stale entry would show up.
    objects[1]->GetTransform().SetPosition({2, 0, 0}); // from far away into the grid
    objects[0]->SetActive(false);
    StepOnce();
    EXPECT_EQ(At({2, 0, 0}, 0.5f).size(), 1u);
    EXPECT_TRUE(At({1e6f, 0, 0}, 0.5f).empty());
    EXPECT_TRUE(At({0, 0, 0}, 0.5f).empty());
    // Four were created and one is inactive; inactive colliders do not count.
    EXPECT_EQ(world.ColliderCount(), 3u);
}

TEST_F(StaticColliderTest, ALayerChangeOfAStaticColliderReachesTheMask) {
    auto& rock = Sphere("Rock", {0, 0, 0}, 1);
    StepOnce();
    // The rock has not been put on layer 2 yet, so the mask must leave it out even though the
    // query covers it.
    EXPECT_EQ(At({0, 0, 0}, 0.5f, LayerMask::Of(2)).size(), 0u);
    rock.SetLayer(2);
    // The rock has neither moved nor changed its shape, so the layer change by itself has to reach
    // the world by this frame.
    StepOnce();
    EXPECT_EQ(At({0, 0, 0}, 0.5f, LayerMask::Of(2)).size(), 1u);
}

} // namespace
