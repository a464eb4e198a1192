// UiTypes: registers the game's HUD and shop classes (canvas controller, pointers, safe area,
// the upgrade shop with its list, rows and the advert-or-ticket pop-up) for content under their
// class names. The engine's UI toolkit registers its own (platform::RegisterUiTypes).
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterUiTypes(platform::TypeRegistry& registry);

} // namespace game
