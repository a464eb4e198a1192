/*
 * Hands out OpenAL sources, reusing released ones before generating more. Generated sources stay
 * in allSources whether they are in use or free.
 */
#include "platform/audio/AudioDevice.h"

namespace platform::detail {

ALuint AudioDevice::AcquireSource() {
    if (!freeSources.empty()) {
        ALuint s = freeSources.back();
        freeSources.pop_back();
        return s;
    }
    // Clears any older error, so the check below reports on alGenSources.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Non-positional: every sound plays centred at full gain.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    allSources.push_back(s);
    return s;
}

void AudioDevice::ReleaseSource(ALuint source) {
    if (source != 0) freeSources.push_back(source);
}

} // namespace platform::detail
