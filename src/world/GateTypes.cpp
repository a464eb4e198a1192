/*
 * Registers five world component types under string names; content finds a type by its string, so
 * changing one here means changing the content that uses it.
 */
#include "world/GateTypes.h"

#include "platform/content/TypeRegistry.h"
#include "world/Beacon.h"
#include "world/Gate.h"
#include "world/OpenGateKey.h"
#include "world/PurchaseArea.h"
#include "world/ShowLastGate.h"

namespace game {

void RegisterGateTypes() {
    auto& r = platform::TypeRegistry::Get();
    // gates, areas and the sell station
    r.Component<Gate>("Gate");
    r.Component<OpenGateKey>("OpenGateKey");
    r.Component<ShowLastGate>("ShowLastGate");
    r.Component<PurchaseArea>("PurchaseArea");
    r.Component<Beacon>("Beacon");
}

} // namespace game
