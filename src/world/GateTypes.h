// GateTypes: registers the gates, the last-gate presentation, purchase areas, the sell station
// and the upgrade shop (station, list, rows and the advert-or-ticket pop-up) for content under
// their class names.
#pragma once

namespace game {

void RegisterGateTypes();

} // namespace game
