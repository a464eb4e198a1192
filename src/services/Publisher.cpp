/*
 * Forwards player counters and game start and finish reports to the bound publisher services,
 * looking them up on each call so that a new binding takes effect at once.
 */
#include "services/Publisher.h"

#include "platform/services/PublisherServices.h"

namespace game {

platform::InstanceSlot<platform::PublisherServices> Publisher::_services;

void Publisher::Bind(platform::PublisherServices* services) {
    _services.Set(services);
}

platform::PublisherServices* Publisher::Services() {
    // Callers must check the result for null.
    return _services.Get();
}

void Publisher::AddCustomEvent(int key, int amount) {
    if (auto* s = Services()) s->AddCustomEvent(key, amount);
}

void Publisher::OnGameStarted(int level) {
    if (auto* s = Services()) s->OnGameStarted(level);
}

void Publisher::OnGameFinished(bool win, int score) {
    if (auto* s = Services()) s->OnGameFinished(win, score);
}

} // namespace game
