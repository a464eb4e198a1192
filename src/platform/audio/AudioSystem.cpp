#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/StderrCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// OpenAL Soft reads its configuration once per process, at its first use. The wave writer is
// therefore pointed at one scratch file per process; each AudioSystem moves the finished file
// to its own target when it closes, so several wave runs can follow one another.
std::string WaveScratchPath() {
    return (std::filesystem::temp_directory_path() /
            ("lodestar-audio-" + std::to_string(getpid()) + ".wav"))
        .string();
}

std::filesystem::path WaveWriterConfigPath() {
    return std::filesystem::temp_directory_path() /
           ("lodestar-audio-" + std::to_string(getpid()) + ".conf");
}

void RemoveWaveWriterConfig() {
    std::error_code ec;
    std::filesystem::remove(WaveWriterConfigPath(), ec);
}

bool ConfigureWaveWriter(const std::string& scratch) {
    static bool configured = false;
    if (configured) return true;
    auto conf = WaveWriterConfigPath();
    std::ofstream out(conf);
    out << "[general]\n"
           "drivers = wave\n"
           "channels = stereo\n"
           "sample-type = int16\n"
           "frequency = 44100\n"
           "[wave]\n"
           "file = "
        << scratch << "\n";
    if (!out) return false;
    out.close();
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    configured = true;
    return true;
}

constexpr const char* WaveDeviceName = "Wave File Writer";

// The sound library's own output in one line: its last message (the one that says what finally
// failed), and how many came before it.
std::string Summary(const std::string& said) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < said.size()) {
        size_t end = said.find('\n', start);
        if (end == std::string::npos) end = said.size();
        std::string line = said.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.empty()) return {};
    std::string out = "the sound library said: " + lines.back();
    if (lines.size() > 1) out += " (and " + std::to_string(lines.size() - 1) + " lines before)";
    return out;
}

} // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : _sounds(std::make_unique<SoundLibrary>()) {
    if (options.output != Output::None) {
        // The sound library and the system's audio layer print to standard error while they
        // look for a device; that is held back and folded into one line of our log.
        StderrCapture capture;
        const bool opened = OpenDevice(options);
        const std::string said = Summary(capture.Finish());
        if (!opened)
            Log::Warn("audio", "no audio device; sounds are tracked only{}",
                      said.empty() ? "" : "; " + said);
        else if (!said.empty())
            Log::Info("audio", "{}", said);
        if (!_openProblem.empty()) Log::Warn("audio", "{}", _openProblem);
    }
    // Without a device no sample is ever heard: clips keep their lengths only.
    _sounds->SetKeepSamples(HasDevice());
}

AudioSystem::~AudioSystem() {
    Close();
    for (auto* s : _sources)
        s->DetachSystem();
}

AudioSystem::Options AudioSystem::OptionsFromArgs(int argc, const char* const* argv) {
    Options o;
    o.output = Output::Device;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0 && o.output != Output::WaveFile)
            o.output = Output::None;
        if (std::strcmp(argv[i], "--audio-wav") == 0 && i + 1 < argc) {
            o.output = Output::WaveFile;
            o.wavePath = argv[++i];
        }
    }
    return o;
}

AudioSystem* AudioSystem::Of(const Engine& engine) {
    return engine.GetModule<AudioSystem>();
}

bool AudioSystem::OpenDevice(const Options& options) {
    if (options.output == Output::WaveFile) {
        if (options.wavePath.empty()) return false;
        _waveScratch = WaveScratchPath();
        if (!ConfigureWaveWriter(_waveScratch)) return false;
        _waveTarget = options.wavePath;
    }
    // The wave writer is asked for by name: that fails when OpenAL was set up earlier in this
    // process without it, where the default device would be a real output (or none). The name
    // the device reports back differs between OpenAL Soft versions, so it is not checked.
    bool wave = options.output == Output::WaveFile;
    ALCdevice* device = alcOpenDevice(wave ? WaveDeviceName : nullptr);
    // OpenAL has read its configuration now; the file written for it is no longer needed.
    if (wave) RemoveWaveWriterConfig();
    if (!device) {
        if (wave) _openProblem = "the wave writer is not available";
        return false;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    std::string deviceName = wave ? WaveDeviceName : (name ? name : "");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    _device = std::make_shared<detail::AudioDevice>();
    _device->device = device;
    _device->context = context;
    _deviceName = deviceName;
    alListenerf(AL_GAIN, _masterVolume);
    return true;
}

void AudioSystem::Close() {
    if (!_device) return;
    for (auto* s : _sources)
        s->DetachDevice();
    auto device = std::move(_device);
    _device.reset();
    if (!device->allSources.empty()) {
        for (ALuint s : device->allSources)
            alSourceStop(s);
        alDeleteSources(static_cast<ALsizei>(device->allSources.size()), device->allSources.data());
    }
    if (!device->buffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(device->buffers.size()), device->buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device->context);
    alcCloseDevice(device->device);
    _deviceName.clear();
    if (!_waveTarget.empty()) {
        std::error_code ec;
        std::filesystem::rename(_waveScratch, _waveTarget, ec);
        if (ec) {
            std::filesystem::copy_file(_waveScratch, _waveTarget,
                                       std::filesystem::copy_options::overwrite_existing, ec);
            std::filesystem::remove(_waveScratch);
        }
        if (ec) Log::Warn("audio", "cannot write the wave file {}: {}", _waveTarget, ec.message());
        _waveTarget.clear();
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_device) alListenerf(AL_GAIN, _masterVolume);
}

void AudioSystem::SetGroupVolume(AudioMixerGroup group, float volume) {
    _groupVolumes[static_cast<size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
    RefreshGains();
}

float AudioSystem::GroupVolume(AudioMixerGroup group) const {
    return _groupVolumes[static_cast<size_t>(group)];
}

float AudioSystem::GroupGain(AudioMixerGroup group) const {
    float gain = GroupVolume(group);
    if (group != AudioMixerGroup::Master) gain *= GroupVolume(AudioMixerGroup::Master);
    return gain;
}

void AudioSystem::RefreshGains() {
    for (auto* s : _sources)
        s->RefreshGain();
}

void AudioSystem::OnPoll(Engine&) {
    if (_sounds->PendingCount() > 0) {
        _sounds->Advance();
        for (auto* s : _sources)
            s->AttachCompletedClips();
    }
    for (auto* s : _sources)
        s->ReapFinished();
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end())
        _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(_sources, &source);
    std::erase(_heldByHoldAll, &source);
}

void AudioSystem::HoldAll(bool hold) {
    if (hold == _holdingAll) return;
    _holdingAll = hold;
    if (hold) {
        for (auto* s : _sources)
            if (s->IsPlaying()) {
                s->Pause();
                _heldByHoldAll.push_back(s);
            }
        return;
    }
    std::vector<AudioSource*> held;
    held.swap(_heldByHoldAll);
    for (auto* s : held)
        s->UnPause();
}

} // namespace platform
