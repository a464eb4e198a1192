/*
 * Plays the arrival teleport at most once: a process-wide flag asks for it, and the coroutine
 * clears the flag and writes the stored mark before it starts the flight from the ship's scale.
 */
#include "world/TeleportTutorialOut.h"

#include "platform/core/StaticState.h"
#include "platform/store/KeyValueStore.h"
#include "player/PlayerController.h"
#include "world/GameTeleport.h"

namespace game {

namespace {

struct TutorialFlag {
    bool show = false;
    TutorialFlag() {
        // The static in Flag() is built once, on first use, so this reset is registered once and
        // the captured pointer stays valid while the program runs.
        platform::StaticState::Register([this] { show = false; });
    }
};

TutorialFlag& Flag() {
    static TutorialFlag flag;
    return flag;
}

} // namespace

bool TeleportTutorialOut::ShowTutorialTeleport() {
    return Flag().show;
}

void TeleportTutorialOut::SetShowTutorialTeleport(bool show) {
    Flag().show = show;
}

platform::Routine TeleportTutorialOut::Arrival() {
    // Two frames: the world controller has placed the ship at its spawn point by then.
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    if (!Flag().show || platform::StoreOf(GetEngine()).GetInt(StoreKey, 0) != 0) co_return;
    Flag().show = false;
    platform::StoreOf(GetEngine()).SetInt(StoreKey, 1);
    auto* teleport = Object().GetComponent<GameTeleport>();
    auto* ship = PlayerController::Instance();
    if (teleport && ship) teleport->StartTeleportFrom(ship->GetTransform().LocalScale());
}

} // namespace game
