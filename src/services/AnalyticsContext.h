// AnalyticsContext: where the player is, for analytics events, and the one builder of the event
// paths and parameters that carry it. The world, level and battle-area numbers come from their
// controllers through hooks: each controller binds its hook while it lives, so the numbers are
// always the live ones and a scene without a controller has none. Events that carry the world
// and level are skipped while either is unknown; the battle area reads 0 (outside every area)
// without battle areas.
#pragma once

#include "platform/core/Hook.h"
#include "services/Parameter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AnalyticsContext {
public:
    /// Bound by the world controller: the current world's number (1-based).
    static platform::Hook<int()> WorldNumber;
    /// Bound by the level controller: the current level (1-based).
    static platform::Hook<int()> LevelNumber;
    /// Bound by the battle areas: the ship's area, 1-based; 0 outside every area.
    static platform::Hook<int()> BattleAreaNumber;

    struct Numbers {
        int world;
        int level;
    };
    /// The world and level numbers, or nothing while either controller is missing.
    static std::optional<Numbers> Current();
    /// The ship's battle area, 1-based; 0 outside every area or without battle areas.
    static int BattleArea();

    /// "<event>:World_W:Level_L", followed by ":<tail>" when a tail is given; nothing while
    /// the world or level is unknown.
    static std::optional<std::string> Path(std::string_view event, std::string_view tail = {});
    /// The leading parameters, then World and Level, then the trailing ones; nothing while the
    /// world or level is unknown.
    static std::optional<std::vector<Parameter>> Parameters(std::vector<Parameter> leading = {},
                                                            std::vector<Parameter> trailing = {});
};

} // namespace game
