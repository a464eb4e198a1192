// Render components and the sky material set from content, and the render_*.json templates
// shipped in content/prefabs built into a scene.
#include "platform/content/ContentFixtures.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/core/Transform.h"
#include "platform/render/Beam.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostVolume.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace contenttest;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Prepares content on disk before any scene is loaded: the render types are included, the base
// set-up runs, then the sky asset and copies of the shipped render templates are written. A test
// calls Load with its scene text, which reads all of this into the database and builds the scene
// in the engine.
class RenderTypesTest : public support::SceneTest {
protected:
    void SetUp() override {
        Include(&RegisterRenderTypes);
        SceneTest::SetUp();
        content.Write("assets/sky/nebula.json",
                      R"({"type": "SkyMaterial", "fields": {"_Tint": "#FF8040", "_Rotation": 30,
                          "_StarDensity": 0.8}})");
        // The shipped render templates, as they are in the game's content folder.
        for (const auto& e : std::filesystem::directory_iterator(LODESTAR_CONTENT_DIR "/prefabs")) {
            const std::string name = e.path().filename().string();
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test.
            if (name.rfind("render_", 0) == 0) {
                content.Write("prefabs/" + name, ReadFile(e.path()));
                // The stem is the name the database knows a template by: render_ship_model.json is
                // found as render_ship_model.
                shipped.push_back(e.path().stem().string());
            }
        }
    }
    // Writes to the same scene path each time, so a later call replaces the earlier scene. The
    // first failure is returned, whether it comes from reading the content or from building the
    // scene.
    ContentStatus Load(const std::string& scene) {
        content.Write("scenes/main.json", scene);
        if (ContentStatus s = db.LoadAll(); !s) return s;
        return scenes.LoadSceneNow("main");
    }

    std::vector<std::string> shipped;
};

TEST_F(RenderTypesTest, SetsEveryRenderComponentFromContent) {
    ContentStatus s = Load(R"({"objects": [
        {"name": "Settings", "components": [{"type": "RenderSettings", "fields": {
            "fogColor": [0.2, 0.1, 0.3], "fogStartDistance": 25, "fogEndDistance": 90,
            "ambientColor": "#202020", "skybox": {"asset": "sky/nebula"}}}]},
        {"name": "Cam", "components": [{"type": "Camera", "fields": {
            "fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 400, "drawSky": false}}]},
        {"name": "Sun", "components": [{"type": "Light", "fields": {"color": "#FF0000", "intensity": 2}}]},
        {"name": "Rock", "components": [{"type": "MeshRenderer", "fields": {
            "mesh": "Torus", "thickness": 0.2, "flat": true,
            "material": {"color": "#00FF00", "emission": [1, 0.5, 0], "emissionIntensity": 3,
                         "alpha": 0.5, "unlit": true}}}]},
        {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {
            "duration": 2, "looping": false, "playOnAwake": false, "startLifetime": 0.4,
            "startSpeed": 7, "startSize": 0.2, "startColor": "#FFFF00", "rateOverTime": 0,
            "bursts": [{"time": 0.5, "count": 12}], "shape": "Circle", "radius": 2,
            "coneAngle": 10, "simulationSpeed": 1.5, "simulationSpace": "World",
            "maxParticles": 50, "blend": "Alpha", "randomSeed": 9,
            "colorOverLifetime": {"alphaKeys": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 0.5}]},
            "sizeOverLifetime": [[0, 1], [1, 2]]}}]},
        {"name": "Laser", "components": [{"type": "Beam", "fields": {
            "length": 6, "width": 0.5, "color": "#00FFFF", "intensity": 4, "on": false,
            "endTransform": {"ref": "Sun"}}}]},
        {"name": "Post", "components": [{"type": "PostVolume", "fields": {"weight": 0.6,
            "vignetteColor": "#400000"}}]}
    ]})");
    // Has to stop the test on failure, since the lookups below dereference their results
    // unchecked.
    ASSERT_TRUE(s) << s.Error().Message();

    // The scene has one component of each type looked up here, so each search has a single
    // candidate.
    RenderSettings& rs = *engine.FindObjectOfType<RenderSettings>();
    // The content gives three numbers, and alpha is filled in as 1.
    EXPECT_EQ(rs.FogColor(), Color(0.2f, 0.1f, 0.3f, 1));
    EXPECT_EQ(rs.FogStartDistance(), 25);
    EXPECT_EQ(rs.FogEndDistance(), 90);
    // Hex pairs are divided by 255 with no colour space conversion: 80 is 128 and 40 is 64.
    EXPECT_EQ(rs.Skybox().GetColor("_Tint"), Color(1, 128 / 255.0f, 64 / 255.0f, 1));
    EXPECT_EQ(rs.Skybox().GetFloat("_Rotation"), 30);
    EXPECT_FLOAT_EQ(rs.Skybox().GetFloat("_StarDensity"), 0.8f);
    // The scene drives its own copy of the sky; the asset keeps its look.
    rs.Skybox().SetFloat("_Rotation", 200);
    EXPECT_EQ(db.Find<SkyMaterial>("sky/nebula")->GetFloat("_Rotation"), 30);

    Camera& cam = *engine.FindObjectOfType<Camera>();
    EXPECT_EQ(cam.FieldOfView(), 50);
    EXPECT_EQ(cam.NearClipPlane(), 0.5f);
    EXPECT_EQ(cam.FarClipPlane(), 400);
    EXPECT_FALSE(cam.DrawsSky());

    Light& sun = *engine.FindObjectOfType<Light>();
    EXPECT_EQ(sun.GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(sun.Intensity(), 2);

    MeshRenderer& rock = *engine.FindObjectOfType<MeshRenderer>();
    EXPECT_EQ(rock.Kind(), MeshKind::Torus);
    EXPECT_EQ(rock.Params().thickness, 0.2f);
    EXPECT_TRUE(rock.Params().flat);
    const Material& m = rock.GetMaterial();
    EXPECT_EQ(m.color, Color(0, 1, 0, 1));
    EXPECT_EQ(m.emission, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m.emissionIntensity, 3);
    EXPECT_EQ(m.alpha, 0.5f);
    EXPECT_TRUE(m.unlit);

    ParticleSystem& fx = *engine.FindObjectOfType<ParticleSystem>();
    EXPECT_FALSE(fx.IsPlaying()) << "playOnAwake false";
    EXPECT_EQ(fx.Duration(), 2);
    EXPECT_FALSE(fx.Looping());
    EXPECT_EQ(fx.StartLifetime(), 0.4f);
    EXPECT_EQ(fx.StartSpeed(), 7);
    EXPECT_EQ(fx.StartSize(), 0.2f);
    EXPECT_EQ(fx.StartColor(), Color(1, 1, 0, 1));
    ASSERT_EQ(fx.Bursts().size(), 1u);
    EXPECT_EQ(fx.Bursts()[0].count, 12);
    EXPECT_EQ(fx.Shape(), ParticleShape::Circle);
    EXPECT_EQ(fx.ShapeRadius(), 2);
    EXPECT_EQ(fx.SimulationSpeed(), 1.5f);
    EXPECT_EQ(fx.SimulationSpace(), ParticleSpace::World);
    EXPECT_EQ(fx.MaxParticles(), 50);
    EXPECT_EQ(fx.Blend(), ParticleBlend::Alpha);
    // Alpha rises from 0 at time 0 to 1 at 0.5, so half way there it is 0.5.
    EXPECT_FLOAT_EQ(fx.ColorOverLifetime().Evaluate(0.25f).a, 0.5f);
    EXPECT_FLOAT_EQ(fx.SizeOverLifetime().Evaluate(1), 2);
    // Simulate advances the system although it is not playing. 0.6 s is past the burst at 0.5, and
    // with a rate of 0 the burst's 12 particles are the whole count, below the cap of 50.
    fx.Simulate(0.6f);
    EXPECT_EQ(fx.ParticleCount(), 12u);

    Beam& laser = *engine.FindObjectOfType<Beam>();
    EXPECT_FALSE(laser.IsOn());
    EXPECT_EQ(laser.Width(), 0.5f);
    EXPECT_EQ(laser.Intensity(), 4);
    EXPECT_EQ(laser.GetColor(), Color(0, 1, 1, 1));
    // The end transform takes precedence over the length of 6. The reference is by object name,
    // and neither object is given a position, so the length would have put the end somewhere else.
    EXPECT_EQ(laser.EndPoint(), sun.GetTransform().Position());

    PostVolume& post = *engine.FindObjectOfType<PostVolume>();
    EXPECT_FLOAT_EQ(post.Weight(), 0.6f);
    EXPECT_EQ(post.VignetteColor(), Color(64 / 255.0f, 0, 0, 1));
}

TEST_F(RenderTypesTest, ContentErrorsNameTheRenderField) {
    // The path reads object, then component after the hash, then field, with nested fields joined
    // by dots. One row has a mesh name that is not accepted, the other text where a number
    // belongs.
    struct Case {
        const char* fields;
        const char* path;
    };
    const Case cases[] = {
        {R"({"mesh": "Cube"})", "Shop#MeshRenderer.mesh"},
        {R"({"material": {"emissionIntensity": "bright"}})",
         "Shop#MeshRenderer.material.emissionIntensity"},
    };
    for (const Case& c : cases) {
        ContentStatus s = Load(SceneWith("MeshRenderer", c.fields));
        ASSERT_FALSE(s) << c.fields;
        // Looks for the path anywhere in the message, so the wording around it may change.
        EXPECT_NE(s.Error().Message().find(c.path), std::string::npos) << s.Error().Message();
    }
}

TEST_F(RenderTypesTest, ShippedRenderTemplatesBuildCompositeModelsFromPrimitives) {
    // The scene is empty on purpose: the call is needed to read the templates into the database,
    // and it leaves the model built below as the sole source of meshes.
    ASSERT_TRUE(Load(R"({"objects": []})"));
    // Without this the loop would pass even if no template had been found.
    ASSERT_FALSE(shipped.empty());
    for (const std::string& name : shipped) {
        SCOPED_TRACE(name);
        const Template* tpl = db.FindTemplate(name);
        ASSERT_NE(tpl, nullptr);
        EXPECT_TRUE(ObjectBuilder::CheckTemplate(engine, *tpl));
    }

    const Template* ship = db.FindTemplate("render_ship_model");
    ASSERT_NE(ship, nullptr);
    // Placed off the origin and turned, so a part that ignored its parent's transform would end up
    // in the wrong place.
    SceneObject* model = Instantiate(engine, *ship, {5, 0, 0}, math::Euler({0, 90, 0}));
    ASSERT_NE(model, nullptr);
    // Every part is a child object with its own primitive and material.
    std::vector<MeshRenderer*> parts;
    // Direct children alone are gathered. A mesh on the root or deeper down would be missing here
    // and make the instance count below disagree.
    for (Transform* child : model->GetTransform().Children())
        if (auto* mr = child->Object().GetComponent<MeshRenderer>()) parts.push_back(mr);
    // Lower bounds, so the model can gain parts or shapes without breaking the test.
    EXPECT_GE(parts.size(), 5u);
    std::set<MeshKind> kinds;
    for (MeshRenderer* mr : parts)
        kinds.insert(mr->Kind());
    EXPECT_GE(kinds.size(), 3u);
    ParticleSystem* flame = model->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(flame, nullptr);
    // The flame has to be running straight after the template is built, with no call to start it.
    EXPECT_TRUE(flame->IsPlaying());

    // The model is drawn where it was placed: its parts lie around the root.
    SceneObject& camObj = engine.CreateObject("Cam");
    // Stands 8 units back and 3 above, facing the model, so that its parts are in view when the
    // queue is collected.
    camObj.GetTransform().SetPosition({5, 3, -8});
    camObj.GetTransform().LookAt({5, 0, 0});
    Camera& cam = camObj.AddComponent<Camera>();
    RenderQueue queue;
    queue.Collect(engine, cam);
    // Every part is drawn exactly once, with none dropped and nothing else added.
    EXPECT_EQ(queue.InstanceCount(), parts.size());
    // Elements 12 to 14 of the column-major matrix hold the translation, which is where the part
    // is drawn in the world. Each must lie within 2 units of the root at (5, 0, 0).
    for (const MeshBatch& b : queue.Batches())
        for (const MeshInstance& i : b.instances)
            EXPECT_LT(glm::length(Vec3{i.model[12], i.model[13], i.model[14]} - Vec3{5, 0, 0}),
                      2.0f);
}

} // namespace
