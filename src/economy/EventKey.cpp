/*
 * Defines the key query that all EventKey components share, initially empty.
 */
#include "economy/EventKey.h"

namespace game {

std::function<bool(int key)> EventKey::KeyDownQuery;

} // namespace game
