// Registers every engine and game component and data-asset class with the content type
// registry, so scenes, templates and assets can name them: the engine's list, then each game
// folder's own (Register<Folder>Types in that folder), each included once.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(platform::TypeRegistry& registry);

} // namespace game
