/*
 * Finds the gate once at creation, then polls the key every update; a press opens the gate and
 * plays "Inactive" on its sign, if any.
 */
#include "world/OpenGateKey.h"

#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Animator.h"
#include "world/Gate.h"

namespace game {

void OpenGateKey::OnCreate() {
    _gate = GetComponent<Gate>();
}

void OpenGateKey::OnUpdate() {
    auto* input = GetEngine().GetModule<platform::InputModule>();
    Gate* gate = _gate.Get();
    if (!input || !gate || !input->GetKeyDown(_key)) return;
    gate->Open(false);
    if (platform::Animator* sign = gate->AnimatorText()) sign->Play("Inactive");
}

} // namespace game
