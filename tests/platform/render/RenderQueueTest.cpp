/*
 * Collects small scenes into a render queue and checks what a renderer would draw from it: batches
 * of mesh instances, light and environment values, and the vertices of particles and beams. Each
 * scene is built with the fixture helpers, collected, then often changed and collected again, so
 * the queue must reflect the current scene and not pile up old content. The remaining tests check
 * beam visibility, a renderer without a GPU, and the clamping of post volume weights. Nothing here
 * needs a graphics context.
 */
#include "RenderFixtures.h"

#include "platform/render/Beam.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostVolume.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rendertest;

namespace {

// Members are initialised in declaration order, so the engine has to stay above the camera, which
// is created inside it.
class RenderQueueTest : public ::testing::Test {
protected:
    void Collect() { queue.Collect(engine, camera); }
    // Returns the size of the first unmirrored batch that matches, or 0 if there is none. Batches
    // of one kind can differ in parameters, as smooth and faceted spheres do, so this count is
    // complete only for a kind used with one set of parameters.
    size_t Instances(MeshKind kind, bool transparent = false) const {
        for (const MeshBatch& b : queue.Batches())
            if (b.kind == kind && b.transparent == transparent && !b.mirrored)
                return b.instances.size();
        return 0;
    }

    Engine engine;
    Camera& camera = AddCamera(engine, {0, 0, -10}, {0, 0, 0});
    RenderQueue queue;
};

TEST_F(RenderQueueTest, BatchesRunningMeshesByPrimitiveAndSkipsTheRest) {
    for (int i = 0; i < 3; ++i)
        AddMesh(engine, MeshKind::Box, {float(i), 0, 0}, {1, 0, 0, 1});
    AddMesh(engine, MeshKind::Sphere, {0, 2, 0}, {1, 1, 1, 1});
    // Differs from the sphere above only by its flat flag, which is enough to need another mesh
    // and so another batch.
    MeshRenderer& faceted = AddMesh(engine, MeshKind::Sphere, {0, 3, 0}, {1, 1, 1, 1});
    faceted.SetParams({24, 12, 2, 0.15f, true});
    // Three separate reasons to be skipped: a disabled component, an inactive object and a fully
    // transparent material.
    AddMesh(engine, MeshKind::Box, {0, 4, 0}, {1, 0, 0, 1}).SetEnabled(false);
    AddMesh(engine, MeshKind::Box, {0, 5, 0}, {1, 0, 0, 1}).Object().SetActive(false);
    AddMesh(engine, MeshKind::Box, {0, 6, 0}, {1, 0, 0, 1}).GetMaterial().alpha = 0;
    Collect();
    EXPECT_EQ(Instances(MeshKind::Box), 3u);
    EXPECT_EQ(queue.Batches().size(), 3u) << "boxes, smooth spheres, faceted spheres";
    // Three boxes and two spheres; the three hidden boxes add nothing.
    EXPECT_EQ(queue.InstanceCount(), 5u);

    // A mirroring scale puts the box in a batch of its own (drawn with the other winding).
    AddMesh(engine, MeshKind::Box, {0, 7, 0}, {1, 0, 0, 1}, {1, -2, 1});
    Collect();
    size_t mirrored = 0;
    for (const MeshBatch& b : queue.Batches())
        mirrored += b.mirrored ? b.instances.size() : 0;
    EXPECT_EQ(mirrored, 1u);
    // The mirrored box must not join the ordinary boxes, whose count stays at 3.
    EXPECT_EQ(Instances(MeshKind::Box), 3u);

    // Instances carry the world matrix and material as the shader reads them.
    MeshRenderer& glow =
        AddMesh(engine, MeshKind::Cone, {1, 2, 3}, {0.5f, 0.5f, 0.5f, 1}, {2, 2, 2});
    glow.GetMaterial().emission = {0, 1, 0.5f, 1};
    glow.GetMaterial().emissionIntensity = 2;
    glow.GetMaterial().unlit = true;
    Collect();
    // Relies on the cone's batch being last; it is the only cone in the scene.
    const MeshInstance& inst = queue.Batches().back().instances.at(0);
    // The matrix is stored column by column, so elements 12 to 14 hold the translation and element
    // 0 the x scale.
    EXPECT_EQ((Vec3{inst.model[12], inst.model[13], inst.model[14]}), (Vec3{1, 2, 3}));
    EXPECT_EQ(inst.model[0], 2);
    // The intensity 2 scales red, green and blue, turning (0, 1, 0.5) into (0, 2, 1), but leaves
    // the fourth component at 1.
    EXPECT_EQ((Vec4{inst.emission[0], inst.emission[1], inst.emission[2], inst.emission[3]}),
              (Vec4{0, 2, 1, 1}));
    EXPECT_EQ(inst.color[3], 1);
}

TEST_F(RenderQueueTest, TransparentMeshesComeAfterOpaqueOnesFarthestFirst) {
    // The camera stands at z = -10, so these lie 12, 40, 5 and 22 units away. Creating them out of
    // order shows that the queue sorts them.
    for (float z : {2.0f, 30.0f, -5.0f, 12.0f}) {
        MeshRenderer& m = AddMesh(engine, MeshKind::Sphere, {0, 0, z}, {1, 1, 1, 1});
        m.GetMaterial().alpha = 0.5f;
    }
    AddMesh(engine, MeshKind::Sphere, {0, 0, 0}, {1, 1, 1, 1});
    Collect();
    // The four see-through spheres share one batch, and the solid one, though created last, goes
    // before them.
    ASSERT_EQ(queue.Batches().size(), 2u);
    EXPECT_FALSE(queue.Batches()[0].transparent);
    const MeshBatch& glass = queue.Batches()[1];
    ASSERT_TRUE(glass.transparent);
    std::vector<float> order;
    for (const MeshInstance& i : glass.instances)
        order.push_back(i.model[14]);
    EXPECT_EQ(order, (std::vector<float>{30, 12, 2, -5}));
    // The material's separate alpha arrives in the fourth colour component.
    EXPECT_EQ(glass.instances[0].color[3], 0.5f);
}

TEST_F(RenderQueueTest, TakesLightAndEnvironmentFromTheFirstRunningComponents) {
    Collect();
    EXPECT_FALSE(queue.FogEnabled()) << "no render settings: no fog";

    // Created before the sun and given another colour and direction, so that picking the first
    // light without checking that it runs would fail below.
    Light& off = AddLight(engine, {1, 0, 0}, {1, 0, 0, 1});
    off.SetEnabled(false);
    Light& sun = AddLight(engine, {0, -1, 0}, {0.5f, 0.5f, 1, 1});
    sun.SetIntensity(2);
    RenderSettings& settings = AddRenderSettings(engine);
    settings.SetFogColor({0.1f, 0.2f, 0.3f, 1});
    settings.SetFogStartDistance(25);
    settings.SetFogEndDistance(90);
    settings.Skybox().SetFloat("_Rotation", 45);
    Collect();
    EXPECT_NEAR(queue.LightDirection().y, -1, 1e-5f);
    // Colour times intensity: (0.5, 0.5, 1) doubled.
    EXPECT_EQ(queue.LightColor(), (Vec3{1, 1, 2}));
    EXPECT_TRUE(queue.FogEnabled());
    EXPECT_EQ(queue.FogColor(), (Vec3{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(queue.FogStart(), 25);
    EXPECT_EQ(queue.FogEnd(), 90);
    EXPECT_EQ(queue.Sky().GetFloat("_Rotation"), 45);
}

TEST_F(RenderQueueTest, ParticlesAndBeamsBecomeCameraFacingQuads) {
    ParticleSystem& ps = engine.CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.SetRateOverTime(0);
    ps.SetBursts({{0, 4}});
    ps.SetBlend(ParticleBlend::Alpha);
    ps.Simulate(0.1f);
    Beam& beam = engine.CreateObject("Laser").AddComponent<Beam>();
    beam.SetPoints({-1, 0, 0}, {1, 0, 0});
    Collect();
    // Each particle is a quad of two triangles, 6 vertices, and alpha blending keeps them apart
    // from the beam's additive ones.
    EXPECT_EQ(queue.BlendedVertices().size(), 4u * 6u);
    EXPECT_EQ(queue.AdditiveVertices().size(), 2u * 6u) << "glow and core of the beam";
    // The beam's ribbon faces the camera: it spreads across y, not toward the camera.
    for (const EffectVertex& v : queue.AdditiveVertices())
        EXPECT_NEAR(v.position.z, 0, 1e-5f);

    beam.SetOn(false);
    ps.SetEnabled(false);
    // A beam that is off and a disabled system contribute no vertices, and those of the previous
    // collection are gone.
    Collect();
    EXPECT_TRUE(queue.AdditiveVertices().empty());
    EXPECT_TRUE(queue.BlendedVertices().empty());
}

TEST(Beam, DrawsOnlyWhileOnRunningAndWithLength) {
    Engine engine;
    SceneObject& muzzle = engine.CreateObject("Muzzle");
    Beam& beam = muzzle.AddComponent<Beam>();
    beam.SetLength(4);
    EXPECT_TRUE(beam.IsVisible());
    // With no end given, the beam runs along the object's forward axis, which is +z for an
    // unrotated object, for its length of 4.
    EXPECT_EQ(beam.EndPoint(), (Vec3{0, 0, 4})) << "forward mode";

    SceneObject& target = engine.CreateObject("Target");
    target.GetTransform().SetPosition({3, 0, 0});
    beam.SetPoints({0, 0, 0}, {0, 5, 0});
    EXPECT_EQ(beam.EndPoint(), (Vec3{0, 5, 0}));
    beam.SetTransforms(nullptr, &target.GetTransform());
    EXPECT_EQ(beam.EndPoint(), (Vec3{3, 0, 0})) << "a transform wins over points";

    struct Case {
        const char* what;
        std::function<void()> change;
        bool visible;
    };
    // The steps run in order on the same beam, so each one starts from the state the previous one
    // left. Moving or dropping a row changes what the later rows test.
    const Case cases[] = {
        {"switched off", [&] { beam.SetOn(false); }, false},
        {"on again", [&] { beam.SetOn(true); }, true},
        {"component disabled", [&] { beam.SetEnabled(false); }, false},
        {"enabled", [&] { beam.SetEnabled(true); }, true},
        {"object inactive", [&] { muzzle.SetActive(false); }, false},
        {"active", [&] { muzzle.SetActive(true); }, true},
        {"zero length",
         [&] {
             // The beam starts at the origin, so moving the target there makes both ends meet.
             target.GetTransform().SetPosition({0, 0, 0});
         },
         false},
        {"length again",
         [&] {
             target.GetTransform().SetPosition({0, 0, 1});
         },
         true},
        {"zero width", [&] { beam.SetWidth(0); }, false},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(beam.IsVisible(), c.visible) << c.what;
    }
}

TEST(Renderer, HeadlessKeepsSettingsClampsRenderScaleAndRefusesScreenshots) {
    Renderer renderer;
    EXPECT_FALSE(renderer.IsGpuReady());
    struct Case {
        float in, out;
    };
    // Finite values are clamped to the range 0.7 to 1, while NaN ends up at full scale 1, not at
    // the lower limit.
    const Case cases[] = {{0.85f, 0.85f}, {0.5f, 0.7f}, {0.7f, 0.7f},          {1.0f, 1.0f},
                          {3.0f, 1.0f},   {-1, 0.7f},   {std::nanf(""), 1.0f}, {INFINITY, 1.0f}};
    for (const Case& c : cases) {
        renderer.SetRenderScale(c.in);
        EXPECT_EQ(renderer.RenderScale(), c.out) << c.in;
    }
    EXPECT_FALSE(renderer.RequestScreenshot("/tmp/never.png"));
    Engine engine;
    AddCamera(engine, {0, 0, 0}, {0, 0, 1});
    // Without a GPU both calls must still be harmless, even with a camera in the scene, and must
    // count no draw calls.
    renderer.OnRender(engine);
    renderer.OnEndFrame(engine);
    EXPECT_EQ(renderer.LastDrawCalls(), 0);
}

TEST(PostVolume, WeightReadsClampedHoweverItWasWritten) {
    Engine engine;
    PostVolume& v = engine.CreateObject("Post").AddComponent<PostVolume>();
    // NaN reads back as 0, which leaves the volume without weight; a render scale of NaN goes to 1
    // instead.
    const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {1.5f, 1}, {-2, 0}, {std::nanf(""), 0}};
    for (auto [in, out] : cases) {
        v.SetWeight(in);
        EXPECT_EQ(v.Weight(), out) << in;
    }
}

} // namespace
