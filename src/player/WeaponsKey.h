// WeaponsKey: development aid for trying weapon sets (not part of play on phones). Each frame,
// every record whose key went down this frame switches its weapon object on or off.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Key.h"

#include <vector>

namespace game {

/// One weapon object and the key that toggles it.
struct WeaponKey {
    static void Bind(platform::FieldBuilder<WeaponKey>& b) {
        b.Field("_weapon", &WeaponKey::_weapon).Field("Key", &WeaponKey::Key);
    }

    platform::ObjectRef<platform::SceneObject> _weapon;
    platform::Key Key = platform::Key::N;
};

class WeaponsKey : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<WeaponsKey>& b) {
        b.Field("_weapons", &WeaponsKey::_weapons);
    }

    void OnUpdate() override;

private:
    std::vector<WeaponKey> _weapons;
};

} // namespace game
