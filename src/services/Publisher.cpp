/*
 * Each call looks up the current engine's PublisherServices module afresh and forwards its
 * arguments unchanged, so no pointer is kept from one engine to the next and a call without the
 * module is dropped.
 */
#include "services/Publisher.h"

#include "platform/core/Engine.h"
#include "platform/services/PublisherServices.h"

namespace game {

platform::PublisherServices* Publisher::Services() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->GetModule<platform::PublisherServices>() : nullptr;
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
