/*
 * Binds the AudioSource component to its content name in the registry passed in.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry& r) {
    r.Component<AudioSource>("AudioSource");
}

} // namespace platform
