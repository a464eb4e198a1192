#include "ui/MiniMapSwitchButton.h"

#include "platform/core/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "ui/MiniMap.h"

namespace game {

void MiniMapSwitchButton::Bind(platform::FieldBuilder<MiniMapSwitchButton>& b) {
    b.Field("_button", &MiniMapSwitchButton::_button);
}

void MiniMapSwitchButton::OnCreate() {
    if (!_button) _button = GetComponent<platform::Button>();
    if (auto* b = _button.Get()) _click = b->OnClick([this] { Switch(); });
    if (MiniMap* map = MiniMap::Instance())
        map->Object().SetActive(platform::StoreOf(GetEngine()).GetInt(StoreKey, 1) == 1);
}

void MiniMapSwitchButton::Switch() {
    MiniMap* map = MiniMap::Instance();
    // A map with nothing to show stays hidden; the stored choice is left alone for the worlds.
    if (!map || map->Pictureless()) return;
    const bool show = !map->Object().ActiveSelf();
    map->Object().SetActive(show);
    platform::StoreOf(GetEngine()).SetInt(StoreKey, show ? 1 : 0);
}

} // namespace game
