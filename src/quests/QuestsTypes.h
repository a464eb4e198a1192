// Registration of the quest classes (the seven quest kinds, the quest list, the handler, the
// pick-ups with their spawner, and the play-time analytics) for content.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterQuestsTypes(platform::TypeRegistry& registry);

} // namespace game
