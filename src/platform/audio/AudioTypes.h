// AudioTypes: registers the audio components (AudioSource) for content under their class names.
// Part of the engine's registration (RegisterEngineTypes).
#pragma once

namespace platform {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

} // namespace platform
