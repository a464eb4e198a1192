// LevelController: the central component that knows the player's world level. Registers in the
// static Instance slot when created; `CurrentLevel` is 1-based (levels reached + 1). Only the
// level count is kept here so far; thresholds, gates and the level-up presentation join it with
// the level logic. Also answers the world and level numbers that analytics events carry.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <optional>

namespace game {

class LevelController : public platform::Component {
public:
    /// World and level numbers (both 1-based) of the current scene's analytics events.
    struct Numbers {
        int world = 1;
        int level = 1;
    };

    /// The level controller of the running scene; null when there is none.
    static LevelController* Instance() { return _instance.Get(); }

    /// Both numbers when a world controller and a level controller exist; nothing otherwise,
    /// and the caller then skips the events that would carry them.
    static std::optional<Numbers> AnalyticsNumbers();

    int CurrentLevel() const { return _currentLevel + 1; }
    /// Sets the number of levels reached (0 = level 1).
    void SetLevelsReached(int count) { _currentLevel = count; }

    void OnCreate() override { _instance.Set(this); }
    void OnDestroy() override { _instance.ClearIf(this); }

private:
    static platform::InstanceSlot<LevelController> _instance;
    int _currentLevel = 0;
};

} // namespace game
