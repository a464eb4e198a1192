// Registers every game component and data-asset class with the content type registry,
// so scenes, templates and assets can name them. Each game folder adds its own classes here.
#pragma once

namespace game {

void RegisterGameTypes();

} // namespace game
