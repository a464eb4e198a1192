// EngineTypes: the engine's one registration function. It gathers each facility's own list
// (physics, render, UI, audio, services), so content can name every engine component and data
// asset; the game's registration includes it before its folders.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);

} // namespace platform
