/*
 * Keeps the player's audio, volume and vibration choices in the key-value store and runs the
 * pop-up that changes them. A click writes the store first; the matching Update method then reads
 * it back and sets both the widgets and the audio or haptics service, so no second copy of a
 * choice can drift. Show and Hide are static: they reach the live component through _instance and
 * share _active, which changes together with the time hold, the publisher's pop-up and the panel.
 */
#include "ui/Settings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/services/Device.h"
#include "platform/services/Haptics.h"
#include "platform/services/PublisherServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game {

void Settings::Bind(platform::FieldBuilder<Settings>& b) {
    b.Field("_panel", &Settings::_panel)
        .Field("_buttonAudio", &Settings::_buttonAudio)
        .Field("_buttonVibration", &Settings::_buttonVibration)
        .Field("_buttonMusic", &Settings::_buttonMusic)
        .Field("_colorOn", &Settings::_colorOn)
        .Field("_colorOff", &Settings::_colorOff)
        .Field("_spriteAudioOn", &Settings::_spriteAudioOn)
        .Field("_spriteAudioOff", &Settings::_spriteAudioOff)
        .Field("_spriteVibrationOn", &Settings::_spriteVibrationOn)
        .Field("_spriteVibrationOff", &Settings::_spriteVibrationOff)
        .Field("_buttonClose", &Settings::_buttonClose)
        .Field("_buttonQuit", &Settings::_buttonQuit)
        .Field("_buttonMusicDown", &Settings::_buttonMusicDown)
        .Field("_buttonMusicUp", &Settings::_buttonMusicUp)
        .Field("_buttonSoundDown", &Settings::_buttonSoundDown)
        .Field("_buttonSoundUp", &Settings::_buttonSoundUp)
        .Field("_musicVolumeBar", &Settings::_musicVolumeBar)
        .Field("_soundVolumeBar", &Settings::_soundVolumeBar)
        .Field("_musicVolumeText", &Settings::_musicVolumeText)
        .Field("_soundVolumeText", &Settings::_soundVolumeText)
        .Field("_volumeStep", &Settings::_volumeStep);
}

platform::InstanceSlot<Settings> Settings::_instance;
bool Settings::_active = false;

// This constant exists for the side effect of its initialiser, which registers a reset of _active:
// being static, the flag outlives the component that set it.
const bool Settings::_registered = [] {
    platform::StaticState::Register([] { _active = false; });
    return true;
}();

namespace {
float StoredVolume(const platform::KeyValueStore& store, const char* key) {
    float v = store.GetFloat(key, 1);
    // Clamping alone would let NaN through, so a value that is not finite becomes full volume. A
    // stored 1.7 becomes 1.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
} // namespace

bool Settings::Audio(const platform::KeyValueStore& store) {
    // A missing key reads as on, but any stored value other than 1 reads as off.
    return store.GetInt(AudioKey, 1) == 1;
}
void Settings::SetAudio(platform::KeyValueStore& store, bool on) {
    store.SetInt(AudioKey, on ? 1 : 0);
}
bool Settings::Vibration(const platform::KeyValueStore& store) {
    return store.GetInt(VibrationKey, 1) == 1;
}
void Settings::SetVibration(platform::KeyValueStore& store, bool on) {
    store.SetInt(VibrationKey, on ? 1 : 0);
}
float Settings::MusicVolume(const platform::KeyValueStore& store) {
    return StoredVolume(store, MusicVolumeKey);
}
float Settings::SoundVolume(const platform::KeyValueStore& store) {
    return StoredVolume(store, SoundVolumeKey);
}

platform::KeyValueStore& Settings::Store() const {
    return platform::StoreOf(GetEngine());
}

void Settings::OnCreate() {
    _instance.Set(this);
    if (auto* b = _buttonMusic.Get()) b->Object().SetActive(false);
    // Buttons left unset are skipped. The subscriptions gather in _clicks, so clearing that list
    // in OnDestroy drops the handlers that captured `this`.
    auto wire = [this](platform::ObjectRef<platform::Button>& ref, std::function<void()> fn) {
        if (auto* b = ref.Get()) _clicks.push_back(b->OnClick(std::move(fn)));
    };
    wire(_buttonAudio, [this] { SwitchAudio(); });
    wire(_buttonVibration, [this] { SwitchVibration(); });
    wire(_buttonClose, [] { Hide(); });
    wire(_buttonQuit, [this] { Quit(); });
    wire(_buttonMusicDown, [this] { StepMusicVolume(-1); });
    wire(_buttonMusicUp, [this] { StepMusicVolume(1); });
    wire(_buttonSoundDown, [this] { StepSoundVolume(-1); });
    wire(_buttonSoundUp, [this] { StepSoundVolume(1); });
    auto* device = platform::Device::Of(GetEngine());
    // Without a device service the quit button is hidden as well.
    if (auto* b = _buttonQuit.Get()) b->Object().SetActive(device && device->IsDesktop());
    // The flag belongs to the class, not to this instance; while it says open, the panel is left
    // as it is.
    if (!_active) ShowPanel(false);
}

void Settings::OnEnable() {
    // Reads the store again each time, so a choice stored while the component was disabled takes
    // effect now.
    UpdateAudio();
    UpdateVibration();
    UpdateVolumes();
}

void Settings::OnDestroy() {
    _clicks.clear();
    // Time must not stay frozen because the pop-up went away with its scene.
    if (_instance.Get() == this) Hide();
    // Must follow Hide, which finds the time hold through Instance; with the slot cleared first,
    // Hide would return before its Release call.
    _instance.ClearIf(this);
}

void Settings::ShowPanel(bool show) {
    // Hide also runs from OnDestroy, when the panel may itself be marked for destruction; it is
    // then left alone.
    if (auto* p = _panel.Get(); p && !p->IsDestroyPending()) p->SetActive(show);
}

void Settings::Show() {
    Settings* s = Instance();
    if (!s) return;
    // Show may be called while the pop-up is open; the hold already taken is then kept, not
    // replaced.
    if (!s->_timeHold.Holding()) s->_timeHold = s->GetEngine().GetTime().Hold("settings");
    _active = true;
    if (auto* publisher = s->GetEngine().GetModule<platform::PublisherServices>())
        publisher->ShowSettingsPopup();
    s->ShowPanel(true);
}

void Settings::Hide() {
    // A second call stops here, so the publisher is not told twice that the pop-up closed.
    if (!_active) return;
    // Cleared before the instance is looked up, so IsOpen turns false even when no component is
    // left.
    _active = false;
    Settings* s = Instance();
    if (!s) return;
    // Only this pop-up's hold goes: a presentation or advert that holds too keeps time still.
    s->_timeHold.Release();
    if (auto* publisher = s->GetEngine().GetModule<platform::PublisherServices>())
        publisher->HideSettingsPopup();
    s->ShowPanel(false);
}

void Settings::SwitchAudio() {
    SetAudio(Store(), !Audio(Store()));
    UpdateAudio();
}

void Settings::SwitchVibration() {
    SetVibration(Store(), !Vibration(Store()));
    UpdateVibration();
}

void Settings::ShowSwitch(platform::Button* button, bool on, platform::Color colorOn,
                          platform::Color colorOff, const std::string& spriteOn,
                          const std::string& spriteOff) {
    if (!button) return;
    auto* image = button->GetComponent<platform::Image>();
    if (!image) return;
    image->SetColor(on ? colorOn : colorOff);
    // The icon changes only when both sprites are given; with just one, a state would have no
    // picture, so colour alone shows the choice.
    if (!spriteOn.empty() && !spriteOff.empty()) image->SetSprite(on ? spriteOn : spriteOff);
}

void Settings::UpdateAudio() {
    const bool on = Audio(Store());
    ShowSwitch(_buttonAudio.Get(), on, _colorOn, _colorOff, _spriteAudioOn, _spriteAudioOff);
    // Muting goes through the master volume, so the music and effects group volumes stay as set
    // and are heard again when audio is switched on.
    if (auto* audio = platform::AudioSystem::Of(GetEngine())) audio->SetMasterVolume(on ? 1 : 0);
}

void Settings::UpdateVibration() {
    const bool on = Vibration(Store());
    ShowSwitch(_buttonVibration.Get(), on, _colorOn, _colorOff, _spriteVibrationOn,
               _spriteVibrationOff);
    if (auto* haptics = platform::Haptics::Of(GetEngine())) haptics->SetEnabled(on);
}

void Settings::UpdateVolumes() {
    const float music = MusicVolume(Store()), sound = SoundVolume(Store());
    // Without an audio system the bars and texts below still follow the stored volumes.
    if (auto* audio = platform::AudioSystem::Of(GetEngine())) {
        audio->SetGroupVolume(platform::AudioMixerGroup::Music, music);
        audio->SetGroupVolume(platform::AudioMixerGroup::Effects, sound);
    }
    auto show = [](platform::Image* bar, platform::Text* text, float v) {
        if (bar) bar->SetFillAmount(v);
        // Rounding matters because a plain cast cuts off the fraction: 28.999998 would show as 28%
        // instead of 29%.
        if (text) text->SetText(std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
    };
    show(_musicVolumeBar.Get(), _musicVolumeText.Get(), music);
    show(_soundVolumeBar.Get(), _soundVolumeText.Get(), sound);
}

void Settings::StepMusicVolume(int steps) {
    // Rounded to whole per cents so repeated steps land on 0 and 1 exactly.
    float v = std::round((MusicVolume(Store()) + steps * _volumeStep) * 100) / 100;
    // From 0.95 a step of 0.1 up gives 1.05, which is stored as 1.
    Store().SetFloat(MusicVolumeKey, std::clamp(v, 0.0f, 1.0f));
    UpdateVolumes();
}

void Settings::StepSoundVolume(int steps) {
    // From 0.8 one step of 0.1 down gives 70 after scaling and rounding, so 0.7 is stored. A step
    // under half a per cent would be rounded away and leave a whole per cent volume where it was.
    float v = std::round((SoundVolume(Store()) + steps * _volumeStep) * 100) / 100;
    Store().SetFloat(SoundVolumeKey, std::clamp(v, 0.0f, 1.0f));
    UpdateVolumes();
}

void Settings::Quit() {
    if (auto* device = platform::Device::Of(GetEngine())) device->RequestQuit();
}

} // namespace game
