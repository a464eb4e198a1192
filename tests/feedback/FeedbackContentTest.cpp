// The feedback assets the game ships load with the registered types, and every sound they name
// has a recipe.
#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackShipMovementSO.h"
#include "feedback/FeedbackSingleSO.h"
#include "feedback/FeedbackTypes.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/TypeRegistry.h"
#include "platform/services/HapticClip.h"
#include "platform/store/ScratchFolder.h"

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
    void SetUp() override {
        RegisterFeedbackTypes();
        fs::path from = platform::ContentRoot::Path();
        fs::copy_file(from / "layers.json", folder.Path() / "layers.json");
        fs::create_directories(folder.Path() / "assets");
        fs::copy(from / "assets" / "feedback", folder.Path() / "assets" / "feedback",
                 fs::copy_options::recursive);
        db = std::make_unique<platform::AssetDatabase>(folder.Path().string());
    }

    testing_support::ScratchFolder folder;
    std::unique_ptr<platform::AssetDatabase> db;
};

TEST_F(FeedbackContentTest, ShippedFeedbacksLoadAndNameExistingSounds) {
    auto status = db->LoadAll();
    ASSERT_TRUE(status) << status.Error().Message();
    auto recipes = platform::SoundLibrary::RecipeNames();
    int feedbacks = 0;
    for (auto& e : fs::recursive_directory_iterator(folder.Path() / "assets" / "feedback")) {
        if (e.path().extension() != ".json") continue;
        std::string name =
            "feedback/" + fs::relative(e.path(), folder.Path() / "assets" / "feedback")
                              .replace_extension()
                              .generic_string();
        SCOPED_TRACE(name);
        ASSERT_NE(db->Find(name), nullptr);
        auto* so = db->Find<FeedbackBaseSO>(name);
        if (!so) continue; // haptic clips
        ++feedbacks;
        EXPECT_TRUE(std::binary_search(recipes.begin(), recipes.end(), so->Sound())) << so->Sound();
        EXPECT_GT(so->SoundVolume(), 0);
        EXPECT_LE(so->SoundVolume(), 1);
        EXPECT_EQ(so->AudioMixerGroup(), platform::AudioMixerGroup::Effects);
    }
    EXPECT_GT(feedbacks, 0);
}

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db->Find<FeedbackSingleSO>(c.name) != nullptr, c.single);
        EXPECT_EQ(db->Find<FeedbackContinuingSO>(c.name) != nullptr, c.continuing);
        EXPECT_EQ(db->Find<FeedbackShipMovementSO>(c.name) != nullptr, c.shipMovement);
    }
    auto* gate = db->Find<FeedbackSingleSO>("feedback/gate_open");
    EXPECT_FALSE(gate->_usePresetType);
    ASSERT_NE(gate->_hapticClip, nullptr);
    EXPECT_EQ(gate->_hapticClip->AssetPath(), "feedback/haptics/gate_rumble");
    EXPECT_GT(gate->_hapticClip->Length(), 0);
    EXPECT_TRUE(gate->_cameraShaking.useShaking);

    auto* alarm = db->Find<FeedbackContinuingSO>("feedback/low_health");
    EXPECT_EQ(alarm->Type(), FeedbackContinuingSO::SoundType::Repeat);
    EXPECT_GT(alarm->RepeatInterval(), 0);
    EXPECT_EQ(alarm->PresetType(), platform::HapticPreset::Warning);

    auto* engine = db->Find<FeedbackShipMovementSO>("feedback/ship_movement");
    EXPECT_LT(engine->_minVolume, engine->_maxVolume);
    EXPECT_EQ(engine->Type(), FeedbackContinuingSO::SoundType::Loop);
}

TEST(FeedbackTypes, ComponentsAndAssetsAreRegisteredByClassName) {
    RegisterFeedbackTypes();
    RegisterFeedbackTypes(); // a second registration changes nothing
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
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->category, category);
    }
}

} // namespace
} // namespace game
