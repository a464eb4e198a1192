/*
 * Connects the game's state to the app that runs it. The constructor installs its callbacks, so a
 * session must exist before the app starts; main creates it in that order. The report fields are
 * gathered by static functions, which lets main's own report hook use them without a session.
 */
#include "game/GameSession.h"

#include "economy/Currency.h"
#include "economy/Initialization.h"
#include "economy/Tickets.h"
#include "economy/Upgrade.h"
#include "platform/app/App.h"
#include "platform/content/SceneManager.h"
#include "platform/render/Renderer.h"
#include "ui/InAppSlotFreeTicket.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace game {

GameSession::GameSession(platform::App& app) : _app(app) {
    // The callback captures this session, and the subscription is kept as a member beside the app
    // reference it uses.
    _failed = Initialization::Failed.Subscribe([this](const TableError&) { _app.Stop(2); });
    _app.SetReportHook(&GameSession::AddReportFields);
    // The address is copied into the callback, which therefore does not depend on the options
    // later. With an empty option nothing is bound.
    if (!_app.Options().timeSource.empty())
        _timeSource = InAppSlotFreeTicket::TimeSourceOverride.Bind(
            [address = _app.Options().timeSource] { return address; });
}

std::map<std::string, int> GameSession::UpgradeLevels(const platform::Engine& engine) {
    std::map<std::string, int> levels;
    if (auto* scenes = engine.GetModule<platform::SceneManager>())
        for (const auto& [name, upgrade] : scenes->Assets().FindAll<Upgrade>())
            if (upgrade->IsValid()) levels[upgrade->Id()] = upgrade->Level();
    return levels;
}

void GameSession::AddReportFields(platform::Engine& engine, nlohmann::json& report) {
    report["currency"] = Currency::Value();
    report["tickets"] = Tickets::Value();
    report["totalCurrency"] = Currency::TotalValue();
    // Starts as an object so that a run without upgrades reports {} and not null.
    nlohmann::json levels = nlohmann::json::object();
    for (const auto& [id, level] : UpgradeLevels(engine))
        levels[id] = level;
    report["upgradeLevels"] = levels;
    // Where frames are drawn: the render scale the run ended at and the last frame's timings.
    if (auto* renderer = engine.GetModule<platform::Renderer>();
        renderer && renderer->IsGpuReady()) {
        const platform::FrameTimings& t = renderer->LatestFrameTimings();
        report["render"] = {{"scale", renderer->RenderScale()},
                            {"gpuTimer", renderer->HasGpuTimer()},
                            {"gpuMs", t.gpuMs},
                            {"cpuMs", t.cpuMs}};
    }
}

void GameSession::PrintSummary() const {
    // Silent in a windowed run and after a failure, where the exit code is not 0.
    if (!_app.IsHeadless() || _app.ExitCode() != 0) return;
    std::printf("lodestar: %llu frames; currency %d, tickets %d, earned %d in total\n",
                static_cast<unsigned long long>(_app.FramesRun()), Currency::Value(),
                Tickets::Value(), Currency::TotalValue());
}

} // namespace game
