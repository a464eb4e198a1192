// AudioClip: a mono 16-bit PCM sound at 44.1 kHz; when an audio device exists the AudioSystem
// uploads its samples once to an OpenAL buffer. Where nothing is heard (no device: headless runs)
// a clip may be made from its length alone: voices only need to know when it ends. Clips are shared
// (std::shared_ptr) by the library and the sources playing them, so a clip outlives every voice
// that uses it. A clip may also be pending: its length is known and its samples are still being
// synthesised (across frames, by the SoundLibrary); voices on it are tracked until they arrive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace detail {
struct AudioDevice;
}

class AudioClip {
public:
    static constexpr int SampleRate = 44100; ///< samples per second

    AudioClip(std::string name, std::vector<int16_t> samples, bool loopable = false);
    /// A clip of `sampleCount` samples that keeps none (Samples() is empty); pending when its
    /// samples are to come through Complete.
    AudioClip(std::string name, size_t sampleCount, bool loopable, bool pending = false);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    /// The samples; empty for a clip made from its length alone.
    const std::vector<int16_t>& Samples() const { return _samples; }
    /// Seconds of sound at pitch 1.
    float Length() const { return static_cast<float>(_sampleCount) / SampleRate; }
    /// True when the clip was made to loop seamlessly (the recipe's "loop").
    bool Loopable() const { return _loopable; }
    /// True while the samples are still being made.
    bool Pending() const { return _pending; }
    /// Hands a pending clip its samples (as many as its length) and ends the wait.
    void Complete(std::vector<int16_t> samples);

    /// The OpenAL buffer on `device`, uploaded on first use; 0 when the upload failed.
    unsigned BufferFor(const std::shared_ptr<detail::AudioDevice>& device) const;

private:
    std::string _name;
    std::vector<int16_t> _samples;
    size_t _sampleCount = 0;
    bool _loopable = false;
    bool _pending = false;
    mutable std::weak_ptr<detail::AudioDevice> _device; // where _buffer lives
    mutable unsigned _buffer = 0;
};

} // namespace platform
