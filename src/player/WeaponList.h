// WeaponList: the weapon objects that the ship gains at one ship level.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace game {

class WeaponList {
public:
    static void Bind(platform::FieldBuilder<WeaponList>& b) {
        b.Field("_weapons", &WeaponList::_weapons);
    }

    const std::vector<platform::ObjectRef<platform::SceneObject>>& Weapons() const {
        return _weapons;
    }
    void SetWeapons(std::vector<platform::ObjectRef<platform::SceneObject>> weapons) {
        _weapons = std::move(weapons);
    }

private:
    std::vector<platform::ObjectRef<platform::SceneObject>> _weapons;
};

} // namespace game
