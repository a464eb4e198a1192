// detail::AudioDevice: the open OpenAL device and context of an AudioSystem, shared (weakly) by
// clips and sources so that none of them touches OpenAL after the device is closed. Internal to
// the audio folder.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

namespace platform::detail {

struct AudioDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> buffers;     // every buffer uploaded, deleted at close
    std::vector<ALuint> freeSources; // stopped sources ready for reuse
    std::vector<ALuint> allSources;

    /// A stopped source with default settings; 0 when OpenAL refuses more sources.
    ALuint AcquireSource();
    void ReleaseSource(ALuint source);
};

} // namespace platform::detail
