// HookCheck: the scene load's check of the hooks a scene calls. Every component class declares in
// its Bind function the hooks it calls and the ones it binds (FieldBuilder::Calls / Binds). A
// required hook that a component of the scene calls must be bound by a component of the scene or
// of an object kept across loads, inactive objects included: the binder may start later than
// the caller, but it has to be there. Optional hooks (declared with their reason) are skipped.
// The policy says what an unbound one does: Refuse fails the load with a content error naming
// the hook and the component (tests and development builds), Warn logs the same and goes on
// (release builds).
#pragma once

#include "platform/content/ContentError.h"

#include <string>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

enum class UnboundHooks { Refuse, Warn };

class HookCheck {
public:
    /// The policy of this build: Warn in release builds, Refuse otherwise.
    static UnboundHooks DefaultPolicy();

    /// Checks the scene whose root objects are `sceneRoots` (built from `file`) together with the
    /// engine's objects kept across loads. Under Warn every unbound hook is logged and the result
    /// is Ok; under Refuse the first one is the error.
    static ContentStatus Check(const Engine& engine, const std::vector<SceneObject*>& sceneRoots,
                               const std::string& file, UnboundHooks policy);
};

} // namespace platform
