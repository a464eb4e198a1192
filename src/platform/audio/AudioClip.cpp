/*
 * Holds a clip's samples or just their count, and uploads them to OpenAL when a voice first needs
 * them. The buffer handle is cached together with a weak reference to its device.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

// The count is read from the member _samples, already filled because it is declared before
// _sampleCount; the parameter has been moved from.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, bool loopable)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleCount(_samples.size()),
      _loopable(loopable) {}

AudioClip::AudioClip(std::string name, size_t sampleCount, bool loopable, bool pending)
    : _name(std::move(name)), _sampleCount(sampleCount), _loopable(loopable), _pending(pending) {}

void AudioClip::Complete(std::vector<int16_t> samples) {
    LS_ASSERT(_pending && samples.size() == _sampleCount);
    _samples = std::move(samples);
    _pending = false;
}

AudioClip::~AudioClip() {
    // If the device is gone, the handle is left alone. Otherwise it leaves the device's list too,
    // so closing does not delete it again.
    if (auto dev = _device.lock(); dev && _buffer != 0) {
        std::erase(dev->buffers, _buffer);
        alDeleteBuffers(1, &_buffer);
    }
}

unsigned AudioClip::BufferFor(const std::shared_ptr<detail::AudioDevice>& device) const {
    if (!device || _samples.empty()) return 0;
    if (_buffer != 0 && _device.lock() == device) return _buffer;
    // Drops any earlier error, so the check below concerns alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("audio", "cannot create a buffer for clip '{}'", _name);
        return 0;
    }
    alBufferData(buffer, AL_FORMAT_MONO16, _samples.data(),
                 static_cast<ALsizei>(_samples.size() * sizeof(int16_t)), SampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warn("audio", "cannot upload clip '{}'", _name);
        return 0;
    }
    device->buffers.push_back(buffer);
    _device = device;
    _buffer = buffer;
    return _buffer;
}

} // namespace platform
