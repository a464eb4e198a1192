// GateTypes: registers the gates, the last-gate presentation, purchase areas and the sell station
// for content under their class names.
#pragma once

namespace game {

void RegisterGateTypes();

} // namespace game
