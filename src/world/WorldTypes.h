// Content registration of the worlds-and-levels and HUD classes.
#pragma once

namespace game {

/// Registers the world, level and HUD components and data assets with the type registry.
void RegisterWorldTypes();

} // namespace game
