#include "world/GateAction.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Animator.h"

namespace game {

void GateAction::Bind(platform::FieldBuilder<GateAction>& b) {
    b.Field("_object", &GateAction::_object)
        .Field("_active", &GateAction::_active)
        .Field("_animator", &GateAction::_animator)
        .Field("_trigger", &GateAction::_trigger);
}

void GateAction::Invoke() const {
    if (platform::SceneObject* o = _object.Get()) o->SetActive(_active);
    if (platform::Animator* a = _animator.Get(); a && !_trigger.empty()) a->SetTrigger(_trigger);
}

void GateAction::InvokeAll(const std::vector<GateAction>& actions) {
    // A step may switch off an object that holds the list's owner; copy so the loop is safe.
    const std::vector<GateAction> steps = actions;
    for (const GateAction& step : steps)
        step.Invoke();
}

} // namespace game
