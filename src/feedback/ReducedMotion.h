// ReducedMotion: the player's stored choice to calm the screen. While it is on, feedbacks start
// no camera shake, flash effects (MotionFlash) stay dark and the camera's presentations of gates
// run shorter (CameraFollow::FlyOverTime). Read from the store (the effect's engine's) on every
// use, so a change in the settings holds at once for every effect, in every scene.
#pragma once

namespace platform {
class KeyValueStore;
}

namespace game {

class ReducedMotion {
public:
    static constexpr const char* StoreKey = "ReducedMotion";

    /// True when the stored "ReducedMotion" is 1 (default 0).
    static bool On(const platform::KeyValueStore& store);
    static void Set(platform::KeyValueStore& store, bool on);
};

} // namespace game
