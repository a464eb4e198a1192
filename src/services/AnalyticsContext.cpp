/*
 * Reads the player's position through three optional hooks and builds event paths and parameter
 * lists from it. Path and Parameters both go through Current, so they agree on when an event has
 * to be skipped, and callers must test the result before sending.
 */
#include "services/AnalyticsContext.h"

namespace game {

platform::Hook<int()> AnalyticsContext::WorldNumber{
    "AnalyticsContext.WorldNumber",
    platform::OptionalHook{"a scene without worlds reports no world"}};
platform::Hook<int()> AnalyticsContext::LevelNumber{
    "AnalyticsContext.LevelNumber",
    platform::OptionalHook{"a scene without the level controller reports no level"}};
platform::Hook<int()> AnalyticsContext::BattleAreaNumber{
    "AnalyticsContext.BattleAreaNumber",
    platform::OptionalHook{"a scene without battle areas is outside every area"}};

std::optional<AnalyticsContext::Numbers> AnalyticsContext::Current() {
    const std::optional<int> world = WorldNumber();
    const std::optional<int> level = LevelNumber();
    // One missing number voids both, so no event carries a world without its level.
    if (!world || !level) return std::nullopt;
    return Numbers{*world, *level};
}

int AnalyticsContext::BattleArea() {
    return BattleAreaNumber().value_or(0);
}

std::optional<std::string> AnalyticsContext::Path(std::string_view event, std::string_view tail) {
    const auto numbers = Current();
    if (!numbers) return std::nullopt;
    std::string path(event);
    path += ":World_" + std::to_string(numbers->world) + ":Level_" + std::to_string(numbers->level);
    // In world 2, level 7, event "Start" with tail "Boss" gives "Start:World_2:Level_7:Boss"; an
    // empty tail leaves no trailing colon.
    if (!tail.empty()) {
        path += ':';
        path += tail;
    }
    return path;
}

std::optional<std::vector<Parameter>>
AnalyticsContext::Parameters(std::vector<Parameter> leading, std::vector<Parameter> trailing) {
    const auto numbers = Current();
    if (!numbers) return std::nullopt;
    // The list was taken by value, so appending here does not change the caller's copy.
    leading.emplace_back("World", numbers->world);
    leading.emplace_back("Level", numbers->level);
    for (Parameter& p : trailing)
        leading.push_back(std::move(p));
    return leading;
}

} // namespace game
