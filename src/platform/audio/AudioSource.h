// AudioSource: a component that plays clips: one main voice (Play/Stop/Pause/UnPause, looping
// or not) plus any number of overlapping one-shot voices (PlayOneShot) on the same source.
// The output gain of every voice is volume x one-shot scale x the gain of the source's mixer
// group; the listener's master volume applies on top. Sounds are not positioned (2-D).
// With an audio device each voice is an OpenAL source; without one the voices are tracked on
// the engine's real time (pitch scales the rate), so IsPlaying turns false once a non-looping
// clip has run its length.
#pragma once

#include "platform/audio/AudioMixerGroup.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    static void Bind(FieldBuilder<AudioSource>& b);

    /// The clip of the main voice; may be empty (then Play does nothing).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    /// The clip named in content is looked up on first need (at the latest when created), so a
    /// component created before this source (a music player on the parent) still finds it.
    const AudioClip* Clip() const { return SharedClip().get(); }
    const std::shared_ptr<const AudioClip>& SharedClip() const;

    float Volume() const { return _volume; } ///< 0..1, default 1
    void SetVolume(float volume);
    float Pitch() const { return _pitch; } ///< playback rate, default 1, kept at least 0.01
    void SetPitch(float pitch);
    bool Loop() const { return _loop; } ///< main voice loops; default false
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return _playOnAwake; } ///< Play when enabled; default true
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    AudioMixerGroup OutputGroup() const { return _outputAudioMixerGroup; } ///< default Master
    void SetOutputGroup(AudioMixerGroup group);

    /// Starts the main voice from the beginning (restarts it when it already plays).
    void Play();
    /// Stops the main voice and every one-shot voice.
    void Stop();
    /// Holds every sounding voice where it is; UnPause continues them from there.
    void Pause();
    void UnPause();
    /// Adds an overlapping voice of `clip` at volume x `volumeScale`; never loops.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    /// True while any voice sounds (paused voices do not count).
    bool IsPlaying() const;
    /// True while any voice is held by Pause.
    bool IsPaused() const;
    /// Seconds into the main voice's clip (0 when it does not play).
    float PlaybackTime() const;
    /// Voices that sound now (main and one-shots).
    int SoundingVoices() const;
    /// The gain the mixer applies to the main voice: volume x group gain (master volume apart).
    float OutputGain() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Used by AudioSystem.
    void RefreshGain();
    void ReapFinished();
    /// Voices whose clips have finished synthesising start sounding (the audio system calls
    /// this every frame).
    void AttachCompletedClips();
    void DetachDevice();
    void DetachSystem() { _system = nullptr; }

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        bool loop = false;
        State state = State::Stopped;
        double resumedAt = 0; // real time of the last start or resume (tracking)
        double offset = 0;    // clip seconds played before resumedAt (tracking)
        unsigned alSource = 0;
        bool awaitingSamples = false; // started on a pending clip: sounds once it is complete
    };
    /// Gives a voice that waited for its clip's samples its OpenAL source, at the position it
    /// has reached meanwhile.
    void Attach(Voice& v);

    AudioSystem* System() const;
    double Now() const;
    void Start(Voice& v);
    void StopVoice(Voice& v);
    void PauseVoice(Voice& v);
    void ResumeVoice(Voice& v);
    void ApplyGain(Voice& v) const;
    bool Sounding(const Voice& v) const;
    double Position(const Voice& v) const;
    void FoldPositions();

    std::string _clip; // sound name, resolved through the SoundLibrary when created
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnAwake = true;
    AudioMixerGroup _outputAudioMixerGroup = AudioMixerGroup::Master;

    mutable std::shared_ptr<const AudioClip> _clipData;
    mutable bool _clipLooked = false; // `_clip` has been looked up in the sound library
    Voice _main;
    std::vector<Voice> _oneShots;
    mutable AudioSystem* _system = nullptr;
    mutable bool _systemLooked = false;
};

} // namespace platform
