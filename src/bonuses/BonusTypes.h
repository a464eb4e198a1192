// Registration of the bonus classes (the five timed bonuses, the capacity bar, pick-ups and
// their spawners) for content.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterBonusesTypes(platform::TypeRegistry& registry);

} // namespace game
