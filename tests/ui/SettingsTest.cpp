/*
 * Checks the settings pop-up from the outside: controls are pressed on a panel assembled in code,
 * and the result is read back from the store, the audio and haptics modules, the clock and the
 * publisher. A test first writes what it wants stored, then calls MakeSettings, which attaches the
 * component, fills its fields by name and finishes the holder last; stored choices must already be
 * applied when it returns. Opening and closing go through static calls, so the open state does not
 * belong to one object a test holds. The pause works through the engine's time scale, which
 * several tests set beforehand to see it handed back.
 */
#include "ui/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/Device.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

// The raw pointers are filled in two stages: audio and haptics by SetUp, the controls and the
// device by MakeSettings. A test that calls SetUp again must also call MakeSettings again before
// it touches a control.
class SettingsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        audio = &engine->AddModule<platform::AudioSystem>();
        haptics = &engine->AddModule<platform::Haptics>(*engine);
    }

    // The object is created with false and closed by FinishBuild only after all three components
    // are on it. The Image is not decoration: it carries the colour and sprite that ImageOf reads
    // later.
    platform::Button& AddButton(const std::string& name, platform::SceneObject& parent) {
        auto& o = engine->CreateObject(name, &parent, false);
        o.AddComponent<platform::RectTransform>();
        o.AddComponent<platform::Image>();
        auto& b = o.AddComponent<platform::Button>();
        engine->FinishBuild(o);
        return b;
    }

    /// The pop-up holder with its panel and every control, as the HUD has it.
    Settings& MakeSettings(bool desktop = true) {
        // Added here and not in SetUp because the desktop flag differs between tests. A test that
        // needs both kinds runs SetUp again before its second MakeSettings.
        device = &engine->AddModule<platform::Device>(desktop);
        auto& holder = Unbuilt("SettingsPopup");
        // The panel has to stay the first child of the holder, since the gear test reaches it
        // through Child(0).
        auto& panel = engine->CreateObject("Panel", &holder, false);
        audioButton = &AddButton("Audio", panel);
        vibrationButton = &AddButton("Vibration", panel);
        musicButton = &AddButton("Music", panel);
        closeButton = &AddButton("Close", panel);
        quitButton = &AddButton("Quit", panel);
        musicUp = &AddButton("MusicUp", panel);
        musicDown = &AddButton("MusicDown", panel);
        soundDown = &AddButton("SoundDown", panel);
        auto& bar = engine->CreateObject("MusicBar", &panel);
        musicBar = &bar.AddComponent<platform::Image>();
        musicText = &engine->CreateObject("MusicText", &panel).AddComponent<platform::Text>();
        // The component sits on the holder, not on the panel, so hiding the panel leaves the
        // object that carries Settings active.
        auto& s = holder.AddComponent<Settings>();
        SetField(s, "_panel", platform::ObjectRef<platform::SceneObject>(&panel));
        SetField(s, "_buttonAudio", audioButton);
        SetField(s, "_buttonVibration", vibrationButton);
        SetField(s, "_buttonMusic", musicButton);
        // Green stands for on and red for off; the tests compare these exact values.
        SetField(s, "_colorOn", platform::Color{0, 1, 0, 1});
        SetField(s, "_colorOff", platform::Color{1, 0, 0, 1});
        // The two sprite names differ only in letter case, which is enough to tell on from off.
        SetField(s, "_spriteAudioOn", std::string("glyph:A"));
        SetField(s, "_spriteAudioOff", std::string("glyph:a"));
        SetField(s, "_buttonClose", closeButton);
        SetField(s, "_buttonQuit", quitButton);
        SetField(s, "_buttonMusicUp", musicUp);
        SetField(s, "_buttonMusicDown", musicDown);
        SetField(s, "_buttonSoundDown", soundDown);
        SetField(s, "_musicVolumeBar", musicBar);
        SetField(s, "_musicVolumeText", musicText);
        // A quarter is exact in binary, so steps land on 0.75, 0.5, 0.25 and 0 without drift, and
        // four of them lead from full to silent.
        SetField(s, "_volumeStep", 0.25f);
        // Must come after every SetField: the tests expect volume, vibration and colours to be
        // right as soon as this method returns.
        Finish(holder);
        return s;
    }

    // Dereferences the component without a check, so it is meant for buttons made by AddButton,
    // which gives each one an Image.
    static platform::Image& ImageOf(platform::Button* b) {
        return *b->GetComponent<platform::Image>();
    }
    /// A click as the player makes it: on a control of the open pop-up.
    void Click(platform::Button* b) {
        // Opening an open pop-up again must not disturb the remembered time scale, so a test may
        // click several times in a row.
        Settings::Open();
        b->Press();
    }

    platform::AudioSystem* audio = nullptr;
    platform::Haptics* haptics = nullptr;
    platform::Device* device = nullptr;
    platform::Button *audioButton = nullptr, *vibrationButton = nullptr, *musicButton = nullptr;
    platform::Button *closeButton = nullptr, *quitButton = nullptr;
    platform::Button *musicUp = nullptr, *musicDown = nullptr, *soundDown = nullptr;
    platform::Image* musicBar = nullptr;
    platform::Text* musicText = nullptr;
};

TEST_F(SettingsTest, FreshInstallHasSoundAndVibrationOn) {
    MakeSettings();
    // Nothing was stored beforehand, so both reads have to fall back to on.
    EXPECT_TRUE(Settings::Audio(*store));
    EXPECT_TRUE(Settings::Vibration(*store));
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1);
    EXPECT_TRUE(haptics->Enabled());
    EXPECT_EQ(ImageOf(audioButton).GetColor(), (platform::Color{0, 1, 0, 1}));
    EXPECT_EQ(ImageOf(audioButton).SpriteName(), "glyph:A");
    EXPECT_FALSE(musicButton->Object().ActiveSelf()); // the music switch is not used
}

TEST_F(SettingsTest, StoredChoicesAreAppliedWhenEnabled) {
    struct Case {
        int audio, vibration;
        float master;
        bool haptics;
    };
    // The fourth combination, both on, is what the fresh-install test covers.
    for (Case c : {Case{0, 1, 0, true}, Case{1, 0, 1, false}, Case{0, 0, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << "audio " << c.audio << " vibration " << c.vibration);
        // Every case starts on a newly set up fixture, and the store is written between this call
        // and MakeSettings, because the choices are applied while the pop-up is built.
        SetUp();
        store->SetInt(Settings::AudioKey, c.audio);
        store->SetInt(Settings::VibrationKey, c.vibration);
        MakeSettings();
        EXPECT_FLOAT_EQ(audio->MasterVolume(), c.master);
        EXPECT_EQ(haptics->Enabled(), c.haptics);
        EXPECT_EQ(ImageOf(vibrationButton).GetColor(),
                  c.vibration ? (platform::Color{0, 1, 0, 1}) : (platform::Color{1, 0, 0, 1}));
    }
}

TEST_F(SettingsTest, SwitchesStoreTheOppositeAndApplyIt) {
    MakeSettings();
    Click(audioButton);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->GetInt(Settings::AudioKey, -1), 0);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 0);
    EXPECT_EQ(ImageOf(audioButton).SpriteName(), "glyph:a");
    EXPECT_EQ(ImageOf(audioButton).GetColor(), (platform::Color{1, 0, 0, 1}));
    Click(vibrationButton);
    EXPECT_EQ(store->GetInt(Settings::VibrationKey, -1), 0);
    EXPECT_FALSE(haptics->Enabled());
    // The second pair of clicks goes from 0 back to 1, which shows that the switch flips the
    // stored value and does not just write off.
    Click(audioButton);
    Click(vibrationButton);
    EXPECT_EQ(store->GetInt(Settings::AudioKey, -1), 1);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1);
    EXPECT_TRUE(haptics->Enabled());
}

TEST_F(SettingsTest, GearOpensThePopUpAndGameTimeStandsStillUntilItCloses) {
    Settings& s = MakeSettings();
    platform::SceneObject& popup = s.Object().GetTransform().Child(0).Object();
    EXPECT_FALSE(popup.ActiveSelf());
    engine->GetTime().SetTimeScale(1);

    Settings::Open();
    EXPECT_TRUE(Settings::IsOpen());
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_TRUE(publisher->SettingsPopupShown());
    const double before = engine->GetTime().GameTime();
    engine->RunFor(1);
    EXPECT_DOUBLE_EQ(engine->GetTime().GameTime(), before);

    Click(closeButton);
    EXPECT_FALSE(Settings::IsOpen());
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_FALSE(publisher->SettingsPopupShown());
    EXPECT_FLOAT_EQ(engine->GetTime().TimeScale(), 1);
    engine->RunFor(1);
    // One second at scale 1 should add about 1; the margin of 0.1 allows for the run being cut
    // into frames.
    EXPECT_GT(engine->GetTime().GameTime(), before + 0.9);
}

// With a start at 0.5, the first opening remembers 0.5 and stops the clock. If the second one
// remembered the scale again it would keep 0, and hiding would leave the game frozen.
TEST_F(SettingsTest, OpeningTwiceStillGivesBackTheScaleFromBeforeTheFirst) {
    MakeSettings();
    engine->GetTime().SetTimeScale(0.5f);
    Settings::Open();
    Settings::Open();
    Settings::Hide();
    EXPECT_FLOAT_EQ(engine->GetTime().TimeScale(), 0.5f);
}

TEST_F(SettingsTest, LeavingTheSceneWithThePopUpOpenGivesTimeBack) {
    MakeSettings();
    Settings::Open();
    // Nothing calls Hide here. The open state is static and the time scale belongs to the engine,
    // so both would outlast the destroyed pop-up unless its removal resets them.
    engine->DestroyAllExceptKept();
    EXPECT_FALSE(Settings::IsOpen());
    EXPECT_FLOAT_EQ(engine->GetTime().TimeScale(), 1);
}

TEST_F(SettingsTest, QuitIsOfferedOnTheDesktopOnly) {
    MakeSettings(/*desktop=*/true);
    EXPECT_TRUE(quitButton->Object().ActiveSelf());
    Click(quitButton);
    EXPECT_TRUE(device->QuitRequested());

    SetUp();
    MakeSettings(/*desktop=*/false);
    EXPECT_FALSE(quitButton->Object().ActiveSelf());
    // The hidden button cannot be pressed by a player, so the method is called directly to show
    // that it refuses by itself off the desktop.
    engine->FindObjectOfType<Settings>()->Quit();
    EXPECT_FALSE(device->QuitRequested());
}

TEST_F(SettingsTest, VolumeStepsAreStoredClampedAndApplied) {
    MakeSettings();
    EXPECT_EQ(musicText->GetText(), "100%");
    Click(musicUp); // already full
    EXPECT_FLOAT_EQ(Settings::MusicVolume(*store), 1);
    Click(musicDown);
    EXPECT_FLOAT_EQ(store->GetFloat(Settings::MusicVolumeKey, -1), 0.75f);
    EXPECT_FLOAT_EQ(audio->GroupVolume(platform::AudioMixerGroup::Music), 0.75f);
    EXPECT_FLOAT_EQ(musicBar->FillAmount(), 0.75f);
    EXPECT_EQ(musicText->GetText(), "75%");
    // From 0.75 the six clicks give 0.5, 0.25, 0 and then 0 three more times, so the last three
    // prove the lower clamp.
    for (int i = 0; i < 6; ++i)
        Click(musicDown);
    EXPECT_FLOAT_EQ(Settings::MusicVolume(*store), 0);
    EXPECT_FLOAT_EQ(audio->GroupVolume(platform::AudioMixerGroup::Music), 0);
    Click(soundDown);
    EXPECT_FLOAT_EQ(audio->GroupVolume(platform::AudioMixerGroup::Effects), 0.75f);
    // Sound off still wins over the volumes: the master is what the audio switch sets.
    Click(audioButton);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 0);
    EXPECT_FLOAT_EQ(audio->GroupVolume(platform::AudioMixerGroup::Effects), 0.75f);
}

TEST_F(SettingsTest, CorruptStoredVolumeReadsAsFull) {
    // NaN compares false with everything, so an ordinary clamp would let it through to the mixer;
    // 7 is the plain out-of-range case.
    store->SetFloat(Settings::SoundVolumeKey, std::nanf(""));
    store->SetFloat(Settings::MusicVolumeKey, 7.0f);
    MakeSettings();
    EXPECT_FLOAT_EQ(audio->GroupVolume(platform::AudioMixerGroup::Effects), 1);
    EXPECT_FLOAT_EQ(audio->GroupVolume(platform::AudioMixerGroup::Music), 1);
}

} // namespace
