// Settings: the settings pop-up opened by the HUD's gear button. It holds the audio and
// vibration switches (stored choices shown by colour and, where given, by icon; applied to the
// master volume and the haptics switch whenever the component is enabled and on every change),
// music and sound volume steps (stored, applied to the mixer's music and effects groups), a
// close button, and a quit button shown only where the app may end itself (the desktop).
// While the pop-up is open it holds game time; closing it releases that hold (time runs again
// once no other holder, such as a level-up presentation, is left).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Time.h"
#include "platform/math/Types.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class KeyValueStore;
class Text;
} // namespace platform

namespace game {

class Settings : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<Settings>& b);

    static constexpr const char* AudioKey = "Audio";
    static constexpr const char* VibrationKey = "Vibration";
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* SoundVolumeKey = "SoundVolume";

    static Settings* Instance() { return _instance.Get(); }

    /// Same as Show.
    static void Open() { Show(); }
    /// Opens the pop-up of the live settings component and freezes game time.
    static void Show();
    /// Closes it and gives game time back.
    static void Hide();
    /// The pop-up is open.
    static bool IsOpen() { return _active; }

    /// The choices as stored in `store` (the engine's): audio and vibration default on.
    static bool Audio(const platform::KeyValueStore& store);
    static void SetAudio(platform::KeyValueStore& store, bool on);
    static bool Vibration(const platform::KeyValueStore& store);
    static void SetVibration(platform::KeyValueStore& store, bool on);
    /// Stored volumes, 0..1, default 1.
    static float MusicVolume(const platform::KeyValueStore& store);
    static float SoundVolume(const platform::KeyValueStore& store);

    void SwitchAudio();
    void SwitchVibration();
    /// Moves a volume by `steps` volume steps, clamped to 0..1, stores and applies it.
    void StepMusicVolume(int steps);
    void StepSoundVolume(int steps);
    void Quit();

    void UpdateAudio();
    void UpdateVibration();
    void UpdateVolumes();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<Settings> _instance;
    static bool _active;
    static const bool _registered;

    void ShowPanel(bool show);
    platform::KeyValueStore& Store() const;
    static void ShowSwitch(platform::Button* button, bool on, platform::Color colorOn,
                           platform::Color colorOff, const std::string& spriteOn,
                           const std::string& spriteOff);

    platform::ObjectRef<platform::SceneObject> _panel; // the pop-up, hidden while closed
    platform::ObjectRef<platform::Button> _buttonAudio;
    platform::ObjectRef<platform::Button> _buttonVibration;
    platform::ObjectRef<platform::Button> _buttonMusic; // optional; hidden when created
    platform::Color _colorOn{1, 1, 1, 1};
    platform::Color _colorOff{1, 1, 1, 1};
    std::string _spriteAudioOn, _spriteAudioOff;         // both or neither
    std::string _spriteVibrationOn, _spriteVibrationOff; // both or neither
    platform::ObjectRef<platform::Button> _buttonClose;
    platform::ObjectRef<platform::Button> _buttonQuit; // shown only on the desktop
    platform::ObjectRef<platform::Button> _buttonMusicDown, _buttonMusicUp;
    platform::ObjectRef<platform::Button> _buttonSoundDown, _buttonSoundUp;
    platform::ObjectRef<platform::Image> _musicVolumeBar; // filled image; fill = volume
    platform::ObjectRef<platform::Image> _soundVolumeBar;
    platform::ObjectRef<platform::Text> _musicVolumeText; // "80%"
    platform::ObjectRef<platform::Text> _soundVolumeText;
    float _volumeStep = 0.1f; // share of full volume per click

    std::vector<platform::Subscription> _clicks;
    platform::TimeHold _timeHold; // taken while the pop-up is open
};

} // namespace game
