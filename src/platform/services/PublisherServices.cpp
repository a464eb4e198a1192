#include "platform/services/PublisherServices.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

namespace platform {

static std::string CounterKey(int key) {
    return "Publisher_Counter" + std::to_string(key);
}

void PublisherServices::AddCustomEvent(int key, int amount) {
    if (key < 0 || key > 15) return;
    auto& store = StoreOf(_engine);
    // Saturate instead of overflowing: a long-lived counter (earned thousands) must not wrap.
    const int64_t sum = int64_t{store.GetInt(CounterKey(key), 0)} + amount;
    store.SetInt(CounterKey(key),
                 static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max())));
}

int PublisherServices::Counter(int key) const {
    if (key < 0 || key > 15) return 0;
    return StoreOf(_engine).GetInt(CounterKey(key), 0);
}

void PublisherServices::OnGameStarted(int level) {
    ++_gamesStarted;
    Log::Info("publisher", "game started at level {}", level);
}

void PublisherServices::OnGameFinished(bool win, int score) {
    ++_gamesFinished;
    _lastWin = win;
    _lastScore = score;
    Log::Info("publisher", "game finished: win={} score={}", win, score);
}

bool PublisherServices::IsRewardedAdReady() const {
    return _options.adsEnabled && !_pendingAdvert;
}

void PublisherServices::ShowRewarded(std::function<void(bool)> done) {
    if (!IsRewardedAdReady()) return;
    if (_options.completeAdvertsAtOnce) {
        if (done) done(true);
        return;
    }
    _pendingAdvert = done ? std::move(done) : [](bool) {};
    _advertLeft = AdvertSeconds;
    // The advert takes the screen: the game stands still under it, as an app does while an
    // advert plays, so nothing runs out or attacks while the player cannot play.
    _timeHold = _engine.GetTime().Hold("advert");
}

void PublisherServices::FinishAdvert(bool completed) {
    if (!_pendingAdvert) return;
    auto done = std::move(_pendingAdvert);
    _pendingAdvert = nullptr;
    _advertLeft = 0;
    _timeHold.Release();
    done(completed);
}

void PublisherServices::OnAfterUpdate(Engine& engine) {
    if (!_pendingAdvert) return;
    _advertLeft -= engine.GetTime().UnscaledDeltaTime();
    if (_advertLeft <= 0) FinishAdvert(true);
}

bool PublisherServices::IsInSample(const std::string& name) {
    if (name != "OnlyTickets") return false;
    if (_options.onlyTicketsOverride) return *_options.onlyTicketsOverride;
    auto& store = StoreOf(_engine);
    const std::string key = OnlyTicketsSampleKey;
    if (!store.HasKey(key)) {
        // Drawn once per install from its own stream, so the game's seeded stream is untouched.
        int draw = 0;
        if (_options.sampleSeed) {
            draw = Random(*_options.sampleSeed).Range(0, 2);
        } else {
            std::random_device rd;
            draw = static_cast<int>(rd() & 1u);
        }
        store.SetInt(key, draw);
    }
    return store.GetInt(key, 0) == 1;
}

} // namespace platform
