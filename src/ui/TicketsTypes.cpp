/*
 * Registers the tickets components under their content names and connects the canvas's shop opener
 * to the tickets panel.
 */
#include "ui/TicketsTypes.h"

#include "platform/content/TypeRegistry.h"
#include "ui/AdvertCard.h"
#include "ui/CanvasController.h"
#include "ui/InAppSlotFreeTicket.h"
#include "ui/InAppsPanel.h"

namespace game {

void RegisterTicketsTypes() {
    auto& r = platform::TypeRegistry::Get();
    r.Component<InAppsPanel>("InAppsPanel");
    r.Component<InAppSlotFreeTicket>("InAppSlotFreeTicket");
    r.Component<AdvertCard>("AdvertCard");
    // The HUD's "+" button opens the tickets panel.
    CanvasController::ShopOpener = [] {
        // The panel is looked up at each call, so one created later is found; without one nothing
        // opens.
        if (InAppsPanel* panel = InAppsPanel::Instance()) panel->Open();
    };
}

} // namespace game
