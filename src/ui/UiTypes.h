// Content registration of the HUD and upgrade-shop classes.
#pragma once

namespace game {

/// Registers the HUD and upgrade-shop components with the type registry.
void RegisterUiTypes();

} // namespace game
