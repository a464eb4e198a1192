// AudioSystem: the engine's audio facility. Opens the OpenAL device and context (none in
// headless runs; OpenAL Soft's wave-file writer when a wave path is given, used by tests and by
// `--audio-wav FILE`), holds the listener's master volume and the mixer group volumes, owns the
// SoundLibrary of synthesised clips, and keeps the AudioSources of its engine in step with them.
// Without a device every source still tracks its play state and position on the engine's real
// time, so game logic behaves the same headless.
#pragma once

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/EngineModule.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioSource;
class Engine;
class SoundLibrary;

namespace detail {
struct AudioDevice;
}

class AudioSystem : public EngineModule {
public:
    enum class Output {
        None,      ///< headless: no device, voices are tracked only
        Device,    ///< the system's default output device (falls back to None when absent)
        WaveFile,  ///< OpenAL Soft's wave writer into Options::wavePath
    };
    struct Options {
        Output output = Output::None;
        std::string wavePath; ///< for Output::WaveFile: 16-bit stereo 44.1 kHz WAV written here
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Output::WaveFile with the path after "--audio-wav", Output::Device for a window run, None
    /// with "--headless".
    static Options OptionsFromArgs(int argc, const char* const* argv);
    /// The module of `engine`, or null when it has none.
    static AudioSystem* Of(const Engine& engine);

    /// True while an OpenAL device is open.
    bool HasDevice() const { return _device != nullptr; }
    /// The OpenAL name of the open device; empty when none.
    const std::string& DeviceName() const { return _deviceName; }
    /// Stops every voice and closes the device; a wave file is complete on disk afterwards.
    /// Sources keep tracking play state headless. Also runs from the destructor.
    void Close();

    /// The listener's gain, 0..1 (default 1): the game's audio switch sets 0 or 1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _masterVolume; }
    /// A mixer group's own volume, 0..1 (default 1).
    void SetGroupVolume(AudioMixerGroup group, float volume);
    float GroupVolume(AudioMixerGroup group) const;
    /// The group's volume times that of every group it feeds (Effects and Music feed Master).
    float GroupGain(AudioMixerGroup group) const;

    /// Holds every voice that sounds now where it is (true), or lets exactly those go on (false);
    /// voices paused by anyone else stay paused. For the app's pause (focus lost, minimised).
    void HoldAll(bool hold);
    bool HoldsAll() const { return _holdingAll; }

    /// Clips by sound name, synthesised from content/sounds on first request.
    SoundLibrary& Sounds() { return *_sounds; }

    void OnPoll(Engine& engine) override;

    // Used by AudioSource.
    const std::shared_ptr<detail::AudioDevice>& Device() const { return _device; }
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    bool OpenDevice(const Options& options);
    void RefreshGains();

    std::shared_ptr<detail::AudioDevice> _device;
    std::string _deviceName;
    std::string _openProblem; ///< what went wrong opening the device, logged after the capture
    std::string _waveTarget;  // where the finished wave file goes
    std::string _waveScratch; // where OpenAL writes it
    float _masterVolume = 1;
    std::array<float, 3> _groupVolumes{1, 1, 1};
    std::vector<AudioSource*> _sources;
    std::vector<AudioSource*> _heldByHoldAll; // sources HoldAll paused, to resume
    bool _holdingAll = false;
    std::unique_ptr<SoundLibrary> _sounds;
};

} // namespace platform
