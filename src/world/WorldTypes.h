// Content registration of the worlds-and-levels classes.
#pragma once

namespace game {

/// Registers the world and level components and data assets with the type registry.
void RegisterWorldTypes();

} // namespace game
