// GameSession: the game's side of one run of the app. It ends the run when the start-up data
// cannot be loaded (exit code 2), adds the game's state to the run report (wallets, lifetime
// total, upgrade levels), prints a short summary of a headless run and hands the --time-source
// address to the free-ticket slot.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Hook.h"

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class App;
class Engine;
} // namespace platform

namespace game {

class GameSession {
public:
    explicit GameSession(platform::App& app);

    /// The level of every upgrade that has levels, by id.
    static std::map<std::string, int> UpgradeLevels(const platform::Engine& engine);
    /// The game's report fields of the current state.
    static void AddReportFields(platform::Engine& engine, nlohmann::json& report);
    /// Prints wallets and upgrade levels to stdout after a headless run.
    void PrintSummary() const;

private:
    platform::App& _app;
    platform::Subscription _failed;
    platform::Hook<std::string()>::Binding _timeSource;
};

} // namespace game
