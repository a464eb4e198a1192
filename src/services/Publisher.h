// Publisher: static gateway to the publisher's game-services layer (player counters, game
// started/finished reports, rewarded adverts, A/B samples). Calls go to the engine's
// PublisherServices module and are skipped when the engine has none.
#pragma once

namespace platform {
class PublisherServices;
}

namespace game {

class Publisher {
public:
    /// The current engine's publisher services; null when there is no engine or module.
    static platform::PublisherServices* Services();

    /// Adds `amount` to player counter `key` (0..15; other keys are ignored by the service).
    static void AddCustomEvent(int key, int amount);
    static void OnGameStarted(int level);
    static void OnGameFinished(bool win, int score);
};

} // namespace game
