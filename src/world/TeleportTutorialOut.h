// TeleportTutorialOut: on the main scene's arrival teleport (next to a GameTeleport). The first
// time the main scene is entered after the first-play tutorial, the ship flies out of this
// teleport as if it had just arrived; no world switch happens. The tutorial asks for it by
// setting ShowTutorialTeleport when it ends; "TutorialTeleportOut" = 1 records that the arrival
// has been played, so it never plays again.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class TeleportTutorialOut : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<TeleportTutorialOut>&) {}

    static constexpr const char* StoreKey = "TutorialTeleportOut";

    /// Set by the tutorial when it hands over to the main scene; cleared by the arrival.
    static bool ShowTutorialTeleport();
    static void SetShowTutorialTeleport(bool show);

    void OnStart() override { StartRoutine(Arrival()); }

private:
    platform::Routine Arrival();
};

} // namespace game
