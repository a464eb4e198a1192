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
#include "platform/content/ContentJson.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticState.h"
#include "platform/services/CameraShaker.h"
#include "platform/services/HapticClip.h"
#include "platform/services/Haptics.h"
#include "platform/store/ScratchFolder.h"
#include "platform/ui/Button.h"
#include "support/FieldSamples.h"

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
    // Copies the shipped feedback assets and layers.json into the scratch folder and makes a
    // database over it, without loading yet. A test may therefore add files of its own before it
    // calls LoadAll, as the scene test does, and the shipped content is not touched.
    void SetUp() override {
        platform::TypeRegistry::Get().Include(&RegisterGameTypes);
        fs::path from = platform::ContentRoot::Path();
        fs::copy_file(from / "layers.json", folder.Path() / "layers.json");
        // The recursive copy creates the feedback folder but not its parent, so "assets" has to
        // exist first.
        fs::create_directories(folder.Path() / "assets");
        fs::copy(from / "assets" / "feedback", folder.Path() / "assets" / "feedback",
                 fs::copy_options::recursive);
        db = std::make_unique<platform::AssetDatabase>(folder.Path().string());
    }

    // Pairs the name under which the database finds an asset with the file it came from, so that a
    // test can compare the loaded object with the raw JSON.
    struct AssetFile {
        std::string name; // "feedback/gate_open"
        fs::path path;
    };
    /// Every asset file of the feedback folder.
    std::vector<AssetFile> FeedbackFiles() const {
        const fs::path root = folder.Path() / "assets" / "feedback";
        std::vector<AssetFile> files;
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.path().extension() == ".json")
                files.push_back(
                    {"feedback/" +
                         fs::relative(e.path(), root).replace_extension().generic_string(),
                     e.path()});
        return files;
    }

    // Declared before db so that it is destroyed after it; members are destroyed in reverse order.
    testing_support::ScratchFolder folder;
    std::unique_ptr<platform::AssetDatabase> db;
};

TEST_F(FeedbackContentTest, ShippedFeedbacksLoadAndNameExistingSounds) {
    auto status = db->LoadAll();
    ASSERT_TRUE(status) << status.Error().Message();
    auto recipes = platform::SoundLibrary::RecipeNames();
    int feedbacks = 0;
    for (const auto& [name, path] : FeedbackFiles()) {
        SCOPED_TRACE(name);
        ASSERT_NE(db->Find(name), nullptr);
        // The untyped lookup above has already shown that the asset exists, so null here means an
        // asset of another type, not a missing one.
        auto* so = db->Find<FeedbackBaseSO>(name);
        if (!so) continue; // haptic clips
        ++feedbacks;
        // The binary search needs RecipeNames to return its names in sorted order.
        EXPECT_TRUE(std::binary_search(recipes.begin(), recipes.end(), so->Sound())) << so->Sound();
        EXPECT_GT(so->SoundVolume(), 0);
        EXPECT_LE(so->SoundVolume(), 1);
        EXPECT_EQ(so->AudioMixerGroup(), platform::AudioMixerGroup::Effects);
    }
    // Without this the test would pass with nothing checked if the folder held no feedbacks.
    EXPECT_GT(feedbacks, 0);
}

// Every feedback asset is of exactly one kind, a one-shot or a continuing sound, the class its
// file names; every setting the file writes reads back as written; a repeating sound waits
// between plays and the engine's volume range does not run backwards.
TEST_F(FeedbackContentTest, EveryFeedbackHasOneKindAndReadsBackAsAuthored) {
    auto status = db->LoadAll();
    ASSERT_TRUE(status) << status.Error().Message();
    const auto& registry = platform::TypeRegistry::Get();
    int feedbacks = 0;
    for (const auto& [name, path] : FeedbackFiles()) {
        SCOPED_TRACE(name);
        std::ifstream in(path);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The file is parsed a second time, apart from the database, to have the authored values
        // to compare with the loaded object.
        const platform::Json file = platform::detail::ParseContent(text, path.string());
        platform::Asset* asset = db->Find(name);
        ASSERT_NE(asset, nullptr);
        const platform::Asset& loaded = *asset;
        // typeid on a reference to a polymorphic object gives its actual class, so this finds the
        // entry of the concrete type and not that of Asset.
        const platform::TypeRegistry::Entry* entry = registry.Find(std::type_index(typeid(loaded)));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, file.at("type").get<std::string>());
        // The result is a text that is empty when everything agrees, so a failure prints the
        // mismatch itself. The comparison starts from the file's fields; a setting the file leaves
        // out is not checked.
        EXPECT_EQ(support::FieldsMismatch(file.at("fields"), *entry->fields,
                                          entry->assetSelf(asset), db.get()),
                  "");

        const auto* feedback = dynamic_cast<const FeedbackBaseSO*>(asset);
        if (!feedback) continue; // a haptic clip
        ++feedbacks;
        const bool single = dynamic_cast<const FeedbackSingleSO*>(feedback) != nullptr;
        const auto* continuing = dynamic_cast<const FeedbackContinuingSO*>(feedback);
        // Comparing two bools for inequality acts as an exclusive or: both true fails, and so does
        // both false.
        EXPECT_NE(single, continuing != nullptr) << "one-shot and continuing at once, or neither";
        // The interval matters to the Repeat type alone, so a looping sound may leave it at 0.
        if (continuing && continuing->Type() == FeedbackContinuingSO::SoundType::Repeat) {
            EXPECT_GT(continuing->RepeatInterval(), 0);
        }
        if (auto* engine = dynamic_cast<const FeedbackShipMovementSO*>(feedback)) {
            // The volume goes from _minVolume at standstill to _maxVolume at full speed. Equal
            // values are allowed and give a constant volume.
            EXPECT_LE(engine->_minVolume, engine->_maxVolume);
        }
    }
    EXPECT_GT(feedbacks, 0);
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

// Writes a one-scene content folder, loads it through the real scene manager, then sets off the
// music, the button and the gate in turn. The later checks count on this order, since pools and
// recorded haptics add up over the test.
TEST_F(FeedbackContentTest, SceneAuthoredWithTheFeedbackComponentsPlaysThem) {
    std::ofstream(folder.File("scenes.json")) << R"([{"name": "fx", "index": 0}])";
    fs::create_directories(folder.Path() / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before LoadAll reads them.
    std::ofstream(folder.File("scenes/fx.json")) << FeedbackScene;
    fs::create_directories(folder.Path() / "sounds");
    // Both music tracks use the clip "coin", so its recipe has to be in the scratch folder as
    // well.
    fs::copy_file(fs::path(platform::ContentRoot::Path()) / "sounds" / "coin.json",
                  folder.Path() / "sounds" / "coin.json");
    ASSERT_TRUE(db->LoadAll());

    // Clears what earlier tests left in static state, so that the instances found below are the
    // ones this scene creates.
    platform::StaticState::ResetAll();
    platform::Engine engine;
    // The modules must be in place before the scene loads, because the music is already expected
    // to sound when LoadSceneNow returns, before any frame has run.
    engine.AddModule<platform::AudioSystem>();
    auto& haptics = engine.AddModule<platform::Haptics>(engine);
    auto& scenes = engine.AddModule<platform::SceneManager>(engine, *db);
    auto status = scenes.LoadSceneNow("fx");
    ASSERT_TRUE(status) << status.Error().Message();

    auto* controller = FeedbackController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->SoundVolumeMultiplier(), 0.5f);
    ASSERT_NE(platform::CameraShaker::Instance(), nullptr);
    auto* music = BackgroundMusic::Instance();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->_audioSources.size(), 2u);
    // Either track may have been picked, so the scene gives both the same volume and group and the
    // checks below hold for each.
    auto* track = music->_audioSources.at(static_cast<size_t>(music->CurrentTrack())).Get();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->IsPlaying());
    // The authored volume 0.6 times the controller's multiplier 0.5.
    EXPECT_FLOAT_EQ(track->Volume(), 0.3f);
    EXPECT_EQ(track->OutputGroup(), platform::AudioMixerGroup::Music);

    engine.RunFor(0.5f); // past the button feedback's cooldown, counted from game time 0
    engine.FindObject("PlayButton")->GetComponent<platform::Button>()->Press();
    auto* click = db->Find<FeedbackSingleSO>("feedback/button_click");
    // The click is the first feedback played through the controller, so its pool is the only one;
    // the music plays from its own sources and needs none.
    ASSERT_EQ(controller->Pools().size(), 1u);
    EXPECT_EQ(&controller->Pools()[0]->FeedbackSO(), click);
    ASSERT_EQ(haptics.Recorded().size(), 1u);
    EXPECT_EQ(haptics.Recorded()[0].preset, platform::HapticPreset::Selection);

    // The gate starts inactive, so the lookup is told to include inactive objects. Activating it
    // is what plays its feedback.
    engine.FindObject("Gate", true)->SetActive(true);
    auto* gate = db->Find<FeedbackSingleSO>("feedback/gate_open");
    auto handlers = controller->GetFeedbacks<FeedbackHandlerBase>(*gate);
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_TRUE(handlers[0]->Active());
    // The handler has to sit where the gate was authored, which shows that the activator passes
    // its own place on to the sound.
    EXPECT_EQ(handlers[0]->GetTransform().Position(), platform::Vec3(6, 0, 2));
    EXPECT_EQ(platform::CameraShaker::Instance()->ActiveShakes(), 1u);
    // Haptics are recorded in playing order: entry 0 is the button's preset and entry 1 the
    // gate's, which names a clip asset instead of a preset.
    ASSERT_EQ(haptics.Recorded().size(), 2u);
    EXPECT_EQ(haptics.Recorded()[1].clip, "feedback/haptics/gate_rumble");
    // The engine is destroyed when this test returns, so static state is cleared to keep later
    // tests from finding its objects.
    platform::StaticState::ResetAll();
}

} // namespace
} // namespace game
