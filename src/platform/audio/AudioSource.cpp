/*
 * Plays a main voice and a list of one-shots, each backed by an OpenAL source or, without one,
 * tracked on the engine's real time. Start sets the clock fields and calls Attach when a device
 * exists and the samples are ready; voices on pending clips wait for AttachCompletedClips.
 * Position and Sounding ask OpenAL if the voice has a source and otherwise calculate from offset,
 * resumedAt and pitch. StopVoice gives the source back to the device for reuse.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float MinPitch = 0.01f;
}

AudioSource::~AudioSource() {
    // Stopping comes first, while _system can still take back the voices' sources.
    Stop();
    if (_system) _system->Unregister(*this);
}

void AudioSource::Bind(FieldBuilder<AudioSource>& b) {
    b.Field("_clip", &AudioSource::_clip)
        .Field("_volume", &AudioSource::_volume)
        .Field("_pitch", &AudioSource::_pitch)
        .Field("_loop", &AudioSource::_loop)
        .Field("_playOnAwake", &AudioSource::_playOnAwake)
        .Field("_outputAudioMixerGroup", &AudioSource::_outputAudioMixerGroup);
}

// Looks the system up once and registers this source with it; a null result is remembered too. The
// const_cast is needed because const getters such as OutputGain lead here.
AudioSystem* AudioSource::System() const {
    if (!_systemLooked) {
        _systemLooked = true;
        _system = AudioSystem::Of(GetEngine());
        if (_system) _system->Register(const_cast<AudioSource&>(*this));
    }
    return _system;
}

double AudioSource::Now() const {
    return GetTime().RealtimeSinceStartup();
}

void AudioSource::OnCreate() {
    // Values bound from content do not pass through the setters, so their limits are applied here.
    _pitch = std::max(_pitch, MinPitch);
    _volume = std::clamp(_volume, 0.0f, 1.0f);
    // The clip is synthesised when first needed (play, length), not here: a scene holds many
    // sources that never play, and start-up should not wait for their sounds.
}

const std::shared_ptr<const AudioClip>& AudioSource::SharedClip() const {
    if (!_clipLooked && !_clip.empty() && !_clipData) {
        // Set before the lookup, so a missing sound is searched for and warned about once, not on
        // each call.
        _clipLooked = true;
        if (auto* sys = System()) _clipData = sys->Sounds().Get(_clip);
        if (!_clipData) Log::Warn("audio", "{}: no sound named '{}'", Name(), _clip);
    }
    return _clipData;
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // A voice already playing keeps its own reference to the old clip; the new one takes effect at
    // the next Play.
    _clipData = std::move(clip);
    _clip = _clipData ? _clipData->Name() : std::string();
    _clipLooked = true;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshGain();
}

void AudioSource::SetPitch(float pitch) {
    // Time already played must be counted at the old pitch. After 2 s at pitch 1 and 1 s more at
    // pitch 2 the position is 2 + 1 x 2 = 4 s; without folding it would be 3 x 2 = 6 s.
    FoldPositions();
    _pitch = std::max(pitch, MinPitch);
    auto apply = [&](Voice& v) {
        if (v.alSource) alSourcef(v.alSource, AL_PITCH, _pitch);
    };
    apply(_main);
    for (auto& v : _oneShots)
        apply(v);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_main.state != State::Stopped) {
        FoldPositions();
        _main.loop = loop;
        if (_main.alSource) alSourcei(_main.alSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void AudioSource::SetOutputGroup(AudioMixerGroup group) {
    _outputAudioMixerGroup = group;
    RefreshGain();
}

float AudioSource::OutputGain() const {
    auto* sys = System();
    return _volume * (sys ? sys->GroupGain(_outputAudioMixerGroup) : 1.0f);
}

void AudioSource::ApplyGain(Voice& v) const {
    if (v.alSource) alSourcef(v.alSource, AL_GAIN, OutputGain() * v.volumeScale);
}

void AudioSource::RefreshGain() {
    ApplyGain(_main);
    for (auto& v : _oneShots)
        ApplyGain(v);
}

void AudioSource::Start(Voice& v) {
    // The clock fields are set before any return, so a voice is tracked even if it gets no OpenAL
    // source.
    v.state = State::Playing;
    v.offset = 0;
    v.resumedAt = Now();
    v.awaitingSamples = false;
    auto* sys = System();
    if (!sys || !sys->HasDevice()) return;
    if (v.clip->Pending()) {
        // Tracked on the clock meanwhile, so it joins in where it would have been.
        v.awaitingSamples = true;
        return;
    }
    Attach(v);
}

void AudioSource::Attach(Voice& v) {
    v.awaitingSamples = false;
    auto* sys = System();
    if (!sys || !sys->HasDevice()) return;
    const auto& device = sys->Device();
    ALuint buffer = v.clip->BufferFor(device);
    if (buffer == 0) return;
    // Read before a source is assigned, because Position asks OpenAL as soon as alSource is
    // non-zero and would lose the tracked time. A voice that waited 0.5 s at pitch 2 starts 1 s
    // into its clip.
    const double position = Position(v);
    if (v.alSource == 0) v.alSource = device->AcquireSource();
    if (v.alSource == 0) {
        Log::Warn("audio", "{}: out of voices, '{}' is only tracked", Name(), v.clip->Name());
        return;
    }
    // OpenAL rejects a buffer change on a playing or paused source.
    alSourceStop(v.alSource);
    alSourcei(v.alSource, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v.alSource, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourcef(v.alSource, AL_PITCH, _pitch);
    if (position > 0) alSourcef(v.alSource, AL_SEC_OFFSET, static_cast<ALfloat>(position));
    ApplyGain(v);
    // A voice paused while it waited gets its source but stays quiet until ResumeVoice plays it.
    if (v.state == State::Playing)
        alSourcePlay(v.alSource);
    else
        alSourcePause(v.alSource);
}

void AudioSource::AttachCompletedClips() {
    auto attach = [&](Voice& v) {
        if (!v.awaitingSamples || !v.clip || v.clip->Pending()) return;
        // A one-shot that ended while it waited stays silent.
        if (v.state == State::Stopped || (v.state == State::Playing && !Sounding(v))) {
            v.awaitingSamples = false;
            return;
        }
        Attach(v);
    };
    attach(_main);
    for (auto& v : _oneShots)
        attach(v);
}

void AudioSource::StopVoice(Voice& v) {
    v.state = State::Stopped;
    v.offset = 0;
    if (v.alSource) {
        // Uses _system directly, so that stopping in the destructor does not look up and register
        // a dying object.
        auto* sys = _system;
        if (sys && sys->HasDevice()) {
            alSourceStop(v.alSource);
            // Takes the buffer off the source, since OpenAL will not delete a buffer that is still
            // attached to one.
            alSourcei(v.alSource, AL_BUFFER, 0);
            sys->Device()->ReleaseSource(v.alSource);
        }
        v.alSource = 0;
    }
}

void AudioSource::PauseVoice(Voice& v) {
    // A voice that has run out is not paused, so UnPause cannot start it again.
    if (!Sounding(v)) return;
    // Must precede the state change: for a tracked voice, Position adds the time since resumedAt
    // while the state is Playing.
    v.offset = Position(v);
    v.state = State::Paused;
    if (v.alSource) alSourcePause(v.alSource);
}

void AudioSource::ResumeVoice(Voice& v) {
    if (v.state != State::Paused) return;
    v.state = State::Playing;
    v.resumedAt = Now();
    if (v.alSource) alSourcePlay(v.alSource);
}

double AudioSource::Position(const Voice& v) const {
    if (v.alSource) {
        ALfloat seconds = 0;
        alGetSourcef(v.alSource, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    // With offset 1.5, resumed 2 s ago at pitch 0.5, the position is 1.5 + 2 x 0.5 = 2.5 s;
    // looping a 2 s clip wraps that to 0.5 s. Without looping, the result may pass the clip's
    // length.
    double pos = v.offset;
    if (v.state == State::Playing) pos += (Now() - v.resumedAt) * _pitch;
    if (v.loop && v.clip && v.clip->Length() > 0) pos = std::fmod(pos, v.clip->Length());
    return pos;
}

bool AudioSource::Sounding(const Voice& v) const {
    if (v.state != State::Playing || !v.clip) return false;
    if (v.alSource) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.alSource, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    // A tracked looping voice has no end of its own and sounds until it is stopped or paused.
    if (v.loop) return true;
    return v.offset + (Now() - v.resumedAt) * _pitch < v.clip->Length();
}

// Moves the elapsed time of tracked, playing voices into offset and restarts their clock. Voices
// with a source are skipped, as OpenAL keeps their position.
void AudioSource::FoldPositions() {
    auto fold = [&](Voice& v) {
        if (v.state == State::Playing && !v.alSource) {
            v.offset += (Now() - v.resumedAt) * _pitch;
            v.resumedAt = Now();
        }
    };
    fold(_main);
    for (auto& v : _oneShots)
        fold(v);
}

void AudioSource::Play() {
    // Without a clip this returns before StopVoice, so a main voice that is already playing
    // carries on.
    if (!SharedClip()) return;
    StopVoice(_main);
    _main.clip = _clipData;
    _main.loop = _loop;
    _main.volumeScale = 1;
    Start(_main);
}

void AudioSource::Stop() {
    StopVoice(_main);
    for (auto& v : _oneShots)
        StopVoice(v);
    _oneShots.clear();
}

void AudioSource::Pause() {
    PauseVoice(_main);
    for (auto& v : _oneShots)
        PauseVoice(v);
}

void AudioSource::UnPause() {
    ResumeVoice(_main);
    for (auto& v : _oneShots)
        ResumeVoice(v);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // Frees finished voices' sources for reuse. It has to run before emplace_back, since erasing
    // from the vector could invalidate the reference v.
    ReapFinished();
    Voice& v = _oneShots.emplace_back();
    v.clip = std::move(clip);
    v.volumeScale = std::max(volumeScale, 0.0f);
    Start(v);
}

bool AudioSource::IsPlaying() const {
    if (Sounding(_main)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const Voice& v) { return Sounding(v); });
}

bool AudioSource::IsPaused() const {
    if (_main.state == State::Paused) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [](const Voice& v) { return v.state == State::Paused; });
}

float AudioSource::PlaybackTime() const {
    // A voice that has ended but is not yet reaped still has state Playing, so Sounding is checked
    // too. A paused voice reports where it is held.
    if (_main.state == State::Stopped || (_main.state == State::Playing && !Sounding(_main)))
        return 0;
    return static_cast<float>(Position(_main));
}

int AudioSource::SoundingVoices() const {
    int n = Sounding(_main) ? 1 : 0;
    for (auto& v : _oneShots)
        n += Sounding(v) ? 1 : 0;
    return n;
}

void AudioSource::ReapFinished() {
    // Finished voices go through StopVoice before they are erased, or their OpenAL sources would
    // not return to the free list. Paused voices are kept.
    for (auto& v : _oneShots)
        if (v.state == State::Playing && !Sounding(v)) StopVoice(v);
    std::erase_if(_oneShots, [](const Voice& v) { return v.state == State::Stopped; });
    if (_main.state == State::Playing && !Sounding(_main)) StopVoice(_main);
}

void AudioSource::DetachDevice() {
    auto detach = [&](Voice& v) {
        if (!v.alSource) return;
        // State and position are read while the source still exists; afterwards the voice
        // continues on the clock from that position. A voice that had already ended becomes
        // Stopped, because tracking would otherwise treat it as playing again.
        bool sounding = Sounding(v);
        double pos = Position(v);
        v.alSource = 0; // the device deletes its sources itself
        v.offset = pos;
        v.resumedAt = Now();
        if (v.state == State::Playing && !sounding) v.state = State::Stopped;
    };
    detach(_main);
    for (auto& v : _oneShots)
        detach(v);
}

} // namespace platform
