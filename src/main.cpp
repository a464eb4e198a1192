// The lodestar executable: parses the command line, registers the game's types and runs the
// game in a window or headless.
#include "Autopilot.h"
#include "InvariantCheck.h"
#include "PaceReport.h"
#include "game/ContentCheck.h"
#include "game/GameSession.h"
#include "game/GameTypes.h"
#include "platform/app/App.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/BrowserLoop.h"
#endif
#include "platform/app/CommandLine.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the pilot did: its time per goal, in seconds and as a share of the run (so a run that
// fights more than it mines shows at a glance), and its counts.
nlohmann::json PilotReport(const tools::Autopilot& pilot) {
    nlohmann::json seconds;
    double allSeconds = 0;
    for (int g = 0; g < tools::Autopilot::GoalCount; ++g) {
        auto goal = static_cast<tools::Autopilot::Goal>(g);
        seconds[tools::Autopilot::GoalName(goal)] = pilot.SecondsOn(goal);
        allSeconds += pilot.SecondsOn(goal);
    }
    nlohmann::json shares;
    for (int g = 0; g < tools::Autopilot::GoalCount; ++g) {
        auto goal = static_cast<tools::Autopilot::Goal>(g);
        shares[tools::Autopilot::GoalName(goal)] =
            allSeconds > 0 ? pilot.SecondsOn(goal) / allSeconds : 0.0;
    }
    return {{"secondsPerGoal", seconds},
            {"sharePerGoal", shares},
            {"goalsAbandoned", pilot.GoalsAbandoned()},
            {"buyClicks", pilot.BuyClicks()},
            {"pickUpClicks", pilot.PickUpClicks()},
            {"freeTicketsClaimed", pilot.FreeTicketsClaimed()}};
}

} // namespace

int main(int argc, char** argv) {
    platform::CommandLine options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = options.Parse(args)) {
        std::fprintf(stderr, "lodestar: %s\n\n%s", error->c_str(),
                     platform::CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(platform::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
    if (options.checkContent) {
        if (!options.content.empty()) platform::ContentRoot::SetPath(options.content);
        return game::ContentCheck::Report(options.checkContentDir.empty()
                                              ? platform::ContentRoot::Path()
                                              : options.checkContentDir);
    }
    // A folder other than the shipped one (whose check is part of the test suite) is checked
    // whole before play: a broken portal level must not wait for the portal to be found.
    if (!options.content.empty())
        if (int code = game::ContentCheck::Report(options.content, /*quietWhenSound=*/true))
            return code;
    platform::App app(options);
    game::GameSession session(app);
    // --autopilot: the built-in pilot plays, and the report gains the run's pace.
    // --check-invariants: the game's rules are checked before every frame.
    tools::Autopilot pilot;
    std::optional<tools::PaceReport> pace;
    tools::InvariantCheck invariants;
    if (options.autopilot || options.checkInvariants) {
        if (options.autopilot) pace.emplace();
        app.SetFrameHook([&](platform::Engine& engine) {
            if (options.checkInvariants)
                if (auto broken = invariants.Observe(engine)) {
                    if (!app.ExitCode()) platform::Log::Error("invariant", "{}", *broken);
                    app.Stop(1);
                }
            if (!pace) return;
            pace->Observe(engine);
            pilot.Step(engine);
        });
        app.SetReportHook([&](platform::Engine& engine, nlohmann::json& report) {
            game::GameSession::AddReportFields(engine, report);
            if (options.checkInvariants)
                report["invariants"] = {{"framesChecked", invariants.Frames()},
                                        {"failure", invariants.Failure()
                                                        ? nlohmann::json(*invariants.Failure())
                                                        : nlohmann::json(nullptr)}};
            if (!pace) return;
            report["pace"] = pace->ToJson(engine);
            report["pace"]["pilot"] = PilotReport(pilot);
        });
    }
    if (!app.Start()) return app.ExitCode() ? app.ExitCode() : 1;
#ifdef __EMSCRIPTEN__
    platform::BrowserLoop::Run(app); // the page's frames drive the game from here on
#endif
    int code = app.Run();
    session.PrintSummary();
    return code;
}
