// Publisher: static gateway to the publisher's game-services layer (player counters, game
// started/finished reports, rewarded adverts, A/B samples). Calls go to the PublisherServices
// module that start-up bound (its engine's) and are skipped while none is bound or once it is
// gone; StaticState::ResetAll() unbinds it.
#pragma once

#include "platform/core/ObjectRef.h"

namespace platform {
class PublisherServices;
}

namespace game {

class Publisher {
public:
    /// Binds the services every call goes to; null unbinds.
    static void Bind(platform::PublisherServices* services);
    /// The bound publisher services; null while none is bound.
    static platform::PublisherServices* Services();

    /// Adds `amount` to player counter `key` (0..15; other keys are ignored by the service).
    static void AddCustomEvent(int key, int amount);
    static void OnGameStarted(int level);
    static void OnGameFinished(bool win, int score);

private:
    static platform::InstanceSlot<platform::PublisherServices> _services;
};

} // namespace game
