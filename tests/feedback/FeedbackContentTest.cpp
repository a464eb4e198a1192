// The feedback assets the game ships load with the registered types, and every sound they name
// has a recipe.
#include "feedback/BackgroundMusic.h"
#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackController.h"
#include "feedback/FeedbackHandlerBase.h"
#include "feedback/FeedbackShipMovementSO.h"
#include "feedback/FeedbackSingleSO.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticState.h"
#include "platform/services/CameraShaker.h"
#include "platform/services/HapticClip.h"
#include "platform/services/Haptics.h"
#include "platform/store/ScratchFolder.h"
#include "platform/ui/Button.h"

#include <fstream>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace game {
namespace {

namespace fs = std::filesystem;

// The feedback assets alone, in a content folder of their own, so other folders' types need not
// be registered here.
class FeedbackContentTest : public ::testing::Test {
protected:
    // Builds a small content root in the scratch folder from the layer list and the feedback
    // assets. A broken asset elsewhere in the shipped content therefore cannot fail these tests.
    void SetUp() override {
        // The types must be known before the database loads, as it creates each asset by its
        // registered type name. This runs before every test, so the same function is included
        // repeatedly in one process.
        platform::TypeRegistry::Get().Include(&RegisterGameTypes);
        fs::path from = platform::ContentRoot::Path();
        fs::copy_file(from / "layers.json", folder.Path() / "layers.json");
        fs::create_directories(folder.Path() / "assets");
        fs::copy(from / "assets" / "feedback", folder.Path() / "assets" / "feedback",
                 fs::copy_options::recursive);
        db = std::make_unique<platform::AssetDatabase>(folder.Path().string());
    }

    // Declared before db, so it is destroyed after it and the folder outlives the database that
    // was opened on it.
    testing_support::ScratchFolder folder;
    std::unique_ptr<platform::AssetDatabase> db;
};

// Walks the files on disk instead of a fixed list, so a newly added feedback is checked without
// touching this test.
TEST_F(FeedbackContentTest, ShippedFeedbacksLoadAndNameExistingSounds) {
    auto status = db->LoadAll();
    ASSERT_TRUE(status) << status.Error().Message();
    // RecipeNames has to be in sorted order, since the binary search below relies on it.
    auto recipes = platform::SoundLibrary::RecipeNames();
    int feedbacks = 0;
    for (auto& e : fs::recursive_directory_iterator(folder.Path() / "assets" / "feedback")) {
        if (e.path().extension() != ".json") continue;
        // An asset's name is its path below "assets" without the extension:
        // assets/feedback/haptics/gate_rumble.json becomes "feedback/haptics/gate_rumble".
        std::string name =
            "feedback/" + fs::relative(e.path(), folder.Path() / "assets" / "feedback")
                              .replace_extension()
                              .generic_string();
        SCOPED_TRACE(name);
        // The untyped lookup proves the file was loaded at all. Only then can a null from the
        // typed lookup mean that it is an asset of another kind.
        ASSERT_NE(db->Find(name), nullptr);
        auto* so = db->Find<FeedbackBaseSO>(name);
        if (!so) continue; // haptic clips
        ++feedbacks;
        EXPECT_TRUE(std::binary_search(recipes.begin(), recipes.end(), so->Sound())) << so->Sound();
        EXPECT_GT(so->SoundVolume(), 0);
        EXPECT_LE(so->SoundVolume(), 1);
        EXPECT_EQ(so->AudioMixerGroup(), platform::AudioMixerGroup::Effects);
    }
    // Without this check an empty folder would pass, because the loop would have nothing to test.
    EXPECT_GT(feedbacks, 0);
}

// A typed Find also matches derived types, which is why "feedback/ship_movement" must be found
// both as a continuing feedback and as its more specific ship movement kind.
TEST_F(FeedbackContentTest, KindsAndSettingsReadAsAuthored) {
    ASSERT_TRUE(db->LoadAll());
    struct Case {
        const char* name;
        bool single;
        bool continuing;
        bool shipMovement;
    };
    const Case cases[] = {
        {"feedback/button_click", true, false, false},
        {"feedback/crystal_break", true, false, false},
        {"feedback/sale", true, false, false},
        {"feedback/coin", true, false, false},
        {"feedback/level_up", true, false, false},
        {"feedback/gate_open", true, false, false},
        {"feedback/damage", true, false, false},
        {"feedback/explosion", true, false, false},
        {"feedback/low_health", false, true, false},
        {"feedback/mining", false, true, false},
        {"feedback/ship_movement", false, true, true},
        {"feedback/healing", false, true, false},
        {"feedback/healing_complete", true, false, false},
        {"feedback/ship_switch", true, false, false},
        {"feedback/beam", false, true, false},
        {"feedback/shot", true, false, false},
        {"feedback/warp", true, false, false},
        {"feedback/mining_start", true, false, false},
    };
    // Each name is looked up as all three kinds, so an asset saved under the wrong type fails as
    // well as a missing one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db->Find<FeedbackSingleSO>(c.name) != nullptr, c.single);
        EXPECT_EQ(db->Find<FeedbackContinuingSO>(c.name) != nullptr, c.continuing);
        EXPECT_EQ(db->Find<FeedbackShipMovementSO>(c.name) != nullptr, c.shipMovement);
    }
    auto* gate = db->Find<FeedbackSingleSO>("feedback/gate_open");
    // With the preset switched off, the gate's vibration comes from its clip, so the reference
    // must resolve and the clip must have a length.
    EXPECT_FALSE(gate->_usePresetType);
    ASSERT_NE(gate->_hapticClip, nullptr);
    EXPECT_EQ(gate->_hapticClip->AssetPath(), "feedback/haptics/gate_rumble");
    EXPECT_GT(gate->_hapticClip->Length(), 0);
    EXPECT_TRUE(gate->_cameraShaking.useShaking);

    auto* alarm = db->Find<FeedbackContinuingSO>("feedback/low_health");
    EXPECT_EQ(alarm->Type(), FeedbackContinuingSO::SoundType::Repeat);
    // A repeating sound needs an interval above zero to have any time between its starts.
    EXPECT_GT(alarm->RepeatInterval(), 0);
    EXPECT_EQ(alarm->PresetType(), platform::HapticPreset::Warning);

    // This is the ship's feedback asset, not a platform engine. Its volume limits must differ for
    // movement to have a range to work in.
    auto* engine = db->Find<FeedbackShipMovementSO>("feedback/ship_movement");
    EXPECT_LT(engine->_minVolume, engine->_maxVolume);
    EXPECT_EQ(engine->Type(), FeedbackContinuingSO::SoundType::Loop);
}

// A scene authored with every feedback component: the controller, a shake holder, a music player
// with its track sources, a button with its click feedback and a gate that plays on activation.
constexpr const char* FeedbackScene = R"({"objects": [
  {"name": "Feedback", "components": [
    {"type": "FeedbackController", "fields": {"_soundVolumeMultiplier": 0.5}}]},
  {"name": "CameraRig", "components": [{"type": "CameraShaker"}]},
  {"name": "Music",
   "components": [{"type": "BackgroundMusic",
                   "fields": {"_audioSources": [{"ref": "Music/Track1#AudioSource"}, {"ref": "Music/Track2"}]}}],
   "children": [
     {"name": "Track1", "components": [{"type": "AudioSource", "fields":
       {"_clip": "coin", "_playOnAwake": false, "_volume": 0.6, "_outputAudioMixerGroup": "Music"}}]},
     {"name": "Track2", "components": [{"type": "AudioSource", "fields":
       {"_clip": "coin", "_playOnAwake": false, "_volume": 0.6, "_outputAudioMixerGroup": "Music"}}]}]},
  {"name": "PlayButton", "components": [
    {"type": "Button"},
    {"type": "FeedbackButtonClick", "fields": {"_feedback": {"asset": "feedback/button_click"}}}]},
  {"name": "Gate", "active": false, "position": [6, 0, 2], "components": [
    {"type": "FeedbackActivator", "fields": {"_feedback": {"asset": "feedback/gate_open"}}}]}
]})";

// Runs the whole path from authored JSON to played feedback: the scene loads, a button press and
// an activation trigger feedbacks, and the haptic record and the shaker show what came out.
TEST_F(FeedbackContentTest, SceneAuthoredWithTheFeedbackComponentsPlaysThem) {
    // The scene list and the scene itself are written before LoadAll, so they are part of the
    // content when the database reads it.
    std::ofstream(folder.File("scenes.json")) << R"([{"name": "fx", "index": 0}])";
    fs::create_directories(folder.Path() / "scenes");
    std::ofstream(folder.File("scenes/fx.json")) << FeedbackScene;
    // Both music tracks name "coin" as their clip, so its recipe is copied into this otherwise
    // soundless content folder.
    fs::create_directories(folder.Path() / "sounds");
    fs::copy_file(fs::path(platform::ContentRoot::Path()) / "sounds" / "coin.json",
                  folder.Path() / "sounds" / "coin.json");
    ASSERT_TRUE(db->LoadAll());

    // Clears instances that earlier tests may have left behind, so the Instance() checks below can
    // only find objects from this scene.
    platform::StaticState::ResetAll();
    platform::Engine engine;
    engine.AddModule<platform::AudioSystem>();
    auto& haptics = engine.AddModule<platform::Haptics>(engine);
    // The scene manager takes its assets from db, which is why the database is loaded before the
    // scene.
    auto& scenes = engine.AddModule<platform::SceneManager>(engine, *db);
    auto status = scenes.LoadSceneNow("fx");
    ASSERT_TRUE(status) << status.Error().Message();

    auto* controller = FeedbackController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->SoundVolumeMultiplier(), 0.5f);
    ASSERT_NE(platform::CameraShaker::Instance(), nullptr);
    auto* music = BackgroundMusic::Instance();
    ASSERT_NE(music, nullptr);
    // The scene refers to one track by object and component and to the other by object alone; both
    // forms must fill an entry in the list.
    ASSERT_EQ(music->_audioSources.size(), 2u);
    // Which track starts is drawn at random. Both have the same clip, volume and mixer group, so
    // the checks hold for either one.
    auto* track = music->_audioSources.at(static_cast<size_t>(music->CurrentTrack())).Get();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->IsPlaying());
    // The authored volume of 0.6 times the controller's multiplier of 0.5.
    EXPECT_FLOAT_EQ(track->Volume(), 0.3f);
    EXPECT_EQ(track->OutputGroup(), platform::AudioMixerGroup::Music);

    engine.RunFor(0.5f); // past the button feedback's cooldown, counted from game time 0
    engine.FindObject("PlayButton")->GetComponent<platform::Button>()->Press();
    auto* click = db->Find<FeedbackSingleSO>("feedback/button_click");
    // The press leaves one pool, and it belongs to the click feedback; the gate has not played yet
    // and so has none.
    ASSERT_EQ(controller->Pools().size(), 1u);
    EXPECT_EQ(&controller->Pools()[0]->FeedbackSO(), click);
    ASSERT_EQ(haptics.Recorded().size(), 1u);
    EXPECT_EQ(haptics.Recorded()[0].preset, platform::HapticPreset::Selection);

    // The gate is authored inactive, so the search has to include inactive objects. Activating it
    // is what plays the feedback.
    engine.FindObject("Gate", true)->SetActive(true);
    auto* gate = db->Find<FeedbackSingleSO>("feedback/gate_open");
    auto handlers = controller->GetFeedbacks<FeedbackHandlerBase>(*gate);
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_TRUE(handlers[0]->Active());
    // The handler must stand where the gate is, not at the origin, for the sound to come from the
    // right place.
    EXPECT_EQ(handlers[0]->GetTransform().Position(), platform::Vec3(6, 0, 2));
    // The click came first and the count is still 1, so only the gate shakes the camera.
    EXPECT_EQ(platform::CameraShaker::Instance()->ActiveShakes(), 1u);
    ASSERT_EQ(haptics.Recorded().size(), 2u);
    // The second haptic entry names the clip, while the click's entry above names a preset.
    EXPECT_EQ(haptics.Recorded()[1].clip, "feedback/haptics/gate_rumble");
    // Clears the static instances while the engine and its objects still exist; the local engine
    // is destroyed only when the test returns.
    platform::StaticState::ResetAll();
}

// Content files name their types as text, so a renamed or unregistered class would break loading.
// The category is checked too, since assets and components are registered as different kinds.
TEST(FeedbackTypes, ComponentsAndAssetsAreRegisteredByClassName) {
    platform::TypeRegistry::Get().Include(&RegisterGameTypes);
    auto& r = platform::TypeRegistry::Get();
    using C = platform::TypeRegistry::Category;
    const std::pair<const char*, C> names[] = {
        {"FeedbackSingleSO", C::Asset},          {"FeedbackContinuingSO", C::Asset},
        {"FeedbackShipMovementSO", C::Asset},    {"HapticClip", C::Asset},
        {"FeedbackController", C::Component},    {"FeedbackActivator", C::Component},
        {"FeedbackButtonClick", C::Component},   {"BackgroundMusic", C::Component},
        {"FeedbackHandlerSingle", C::Component}, {"FeedbackHandlerContinuing", C::Component},
        {"AudioSource", C::Component},           {"CameraShaker", C::Component},
    };
    for (const auto& [name, category] : names) {
        SCOPED_TRACE(name);
        const auto* e = r.Find(name);
        // Stops here on an unknown name, because the next line reads through the pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->category, category);
    }
}

} // namespace
} // namespace game
