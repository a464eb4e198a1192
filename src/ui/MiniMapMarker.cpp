/*
 * Keeps _active in step with the map: a Register that finds no map leaves it false, so the next
 * call tries again.
 */
#include "ui/MiniMapMarker.h"

#include "ui/MiniMap.h"

namespace game {

void MiniMapMarker::Register() {
    if (_active) return;
    if (MiniMap* map = MiniMap::Instance()) {
        map->AddMarker(*this);
        _active = true;
    }
}

void MiniMapMarker::OnDisable() {
    if (!_active) return;
    if (MiniMap* map = MiniMap::Instance()) {
        map->RemoveMarker(*this);
        _active = false;
    }
}

} // namespace game
