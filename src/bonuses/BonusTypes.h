// Registration of the bonus classes (the five timed bonuses, the capacity bar, pick-ups and
// their spawners) for content.
#pragma once

namespace game {

/// Registers every bonus component by its content name; idempotent.
void RegisterBonusTypes();

} // namespace game
