/*
 * Polls the input module on every update and inverts the weapon's own active flag; without an
 * input module the keys do nothing.
 */
#include "player/WeaponsKey.h"

#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"

namespace game {

void WeaponsKey::OnUpdate() {
    auto* input = GetEngine().GetModule<platform::InputModule>();
    if (!input) return;
    for (WeaponKey& w : _weapons)
        if (platform::SceneObject* weapon = w._weapon.Get(); weapon && input->GetKeyDown(w.Key))
            weapon->SetActive(!weapon->ActiveSelf());
}

} // namespace game
