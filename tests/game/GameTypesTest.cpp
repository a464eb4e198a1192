// The game's registration is one list per folder plus the engine's; a type listed by two of
// them (once the gate was in two world lists) stops it with an error.
#include "game/GameTypes.h"

#include "platform/content/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTypes, EveryTypeIsRegisteredByExactlyOneList) {
    platform::TypeRegistry r;
    try {
        r.Include(&game::RegisterGameTypes);
    } catch (const platform::TypeRegistry::Duplicate& e) {
        FAIL() << e.what();
    }
    // Spot checks that the engine's own pieces come with the game's registration.
    for (const char* name : {"AudioSource", "CameraShaker", "HapticClip", "Gate", "Canvas"})
        EXPECT_NE(r.Find(name), nullptr) << name;
}

} // namespace
