// GateAction: one editor-authored step of an action list that gates and purchase areas run when
// they open or are bought: switch an object on or off, and optionally set a trigger on an
// animator (a bridge that folds out, a wall that sinks). Lists run their steps in order; a step
// whose object or animator is gone is skipped.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class SceneObject;
} // namespace platform

namespace game {

class GateAction {
public:
    static void Bind(platform::FieldBuilder<GateAction>& b);

    GateAction() = default;
    GateAction(platform::SceneObject* object, bool active) : _object(object), _active(active) {}

    /// Runs the step: sets the object's active flag, then the animator trigger.
    void Invoke() const;
    /// Runs every step of a list in order.
    static void InvokeAll(const std::vector<GateAction>& actions);

private:
    platform::ObjectRef<platform::SceneObject> _object; // may be empty
    bool _active = true;                                // the flag given to _object
    platform::ObjectRef<platform::Animator> _animator;  // may be empty
    std::string _trigger;                               // set on _animator when not empty
};

} // namespace game
