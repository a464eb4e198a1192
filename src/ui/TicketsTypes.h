// Registration of the tickets panel with its free-ticket slot and of the advert card for
// content.
#pragma once

namespace game {

/// Registers the components by their content names; idempotent.
void RegisterTicketsTypes();

} // namespace game
