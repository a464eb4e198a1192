/*
 * Polls the keyboard on each update and passes the wired actions to SceneAction::RunAll; NDEBUG
 * settles at compile time whether it acts.
 */
#include "mining/EventKey.h"

#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"

namespace game {

bool EventKey::Enabled() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void EventKey::OnUpdate() {
    if (!Enabled()) return;
    auto* input = GetEngine().GetModule<platform::InputModule>();
    if (input && input->GetKeyDown(_key)) SceneAction::RunAll(_action);
}

} // namespace game
