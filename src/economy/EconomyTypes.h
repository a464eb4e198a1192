// EconomyTypes: registers the economy's components and data assets (wallet labels, upgrades,
// table converters, crystal and enemy kinds, start-up) for content under their class names.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterEconomyTypes(platform::TypeRegistry& registry);

} // namespace game
