// PublisherServices: the stand-in for the publisher's game-services layer. It keeps the 16
// numbered player counters (0..15, in the store; other numbers ignored), logs game started and
// finished reports, draws and stores the A/B sample "OnlyTickets" once per install, and shows
// rewarded adverts (ready by default; in a window a skippable 3 s card during which game time
// stands still, headless at once). The counters and the sample live in its engine's store.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

/// Trackable, so that the game's gateway (Publisher) reads empty once the module is gone.
class PublisherServices : public EngineModule, public Trackable {
public:
    struct Options {
        bool adsEnabled = true;                  ///< --ads off makes no advert ready
        std::optional<bool> onlyTicketsOverride; ///< --ab-test control|only-tickets
        bool completeAdvertsAtOnce = true;       ///< headless; the window shows the card instead
        /// Headless: samples are drawn from the run's seed instead of the machine's entropy, so
        /// one seed plays the same game on every run.
        std::optional<uint64_t> sampleSeed;
    };
    explicit PublisherServices(Engine& engine) : _engine(engine) {}
    PublisherServices(Engine& engine, Options options) : _engine(engine), _options(options) {}

    /// Adds `amount` to counter `key` (0..15); other keys are ignored.
    void AddCustomEvent(int key, int amount);
    int Counter(int key) const;
    void OnGameStarted(int level);
    void OnGameFinished(bool win, int score);
    /// Game started and finished reports received so far, and the last finish's figures.
    int GamesStarted() const { return _gamesStarted; }
    int GamesFinished() const { return _gamesFinished; }
    bool LastFinishWon() const { return _lastWin; }
    int LastFinishScore() const { return _lastScore; }

    bool IsRewardedAdReady() const;
    /// Shows a rewarded advert; `done(true)` when it completed, `done(false)` when skipped.
    void ShowRewarded(std::function<void(bool)> done);
    /// The advert being shown in the window, if any (drawn by the front end).
    bool IsShowingAdvert() const { return static_cast<bool>(_pendingAdvert); }
    double AdvertSecondsLeft() const { return _advertLeft; }
    /// Ends the advert card: completed (watched to the end) or skipped.
    void FinishAdvert(bool completed);

    /// Whether this install belongs to the sample named `name` (only "OnlyTickets" exists).
    bool IsInSample(const std::string& name);

    void ShowSettingsPopup() { _settingsShown = true; }
    void HideSettingsPopup() { _settingsShown = false; }
    bool SettingsPopupShown() const { return _settingsShown; }

    void OnAfterUpdate(Engine& engine) override; ///< runs the advert card timer (real time)

    static constexpr double AdvertSeconds = 3.0;
    /// Stored key of the once-per-install draw of the "OnlyTickets" A/B sample (int 0 or 1).
    static constexpr const char* OnlyTicketsSampleKey = "Publisher_ABSample_OnlyTickets";

private:
    Engine& _engine;
    Options _options;
    std::function<void(bool)> _pendingAdvert;
    double _advertLeft = 0;
    TimeHold _timeHold; // game time stands still while the advert card plays
    bool _settingsShown = false;
    int _gamesStarted = 0;
    int _gamesFinished = 0;
    bool _lastWin = false;
    int _lastScore = 0;
};

} // namespace platform
