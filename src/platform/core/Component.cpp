/*
 * Forwards a component's requests to its scene object and, through it, to the engine. Apart from
 * SetEnabled, these methods dereference _object, which is null until the component is attached, so
 * a constructor cannot call them.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

Transform& Component::GetTransform() const { return _object->GetTransform(); }
Engine& Component::GetEngine() const { return _object->GetEngine(); }
const Time& Component::GetTime() const { return GetEngine().GetTime(); }
Random& Component::GetRandom() const { return GetEngine().GetRandom(); }
const std::string& Component::Name() const { return _object->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before creation or on an inactive object just the flag changes; the engine reads it when it
    // activates the component.
    if (_destroyed || !_created || !_object->ActiveInHierarchy()) return;
    if (enabled)
        GetEngine().EnableComponent(*this);
    else
        GetEngine().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object, not _enabled: a disabled component on an active object may still start
    // routines.
    if (!_object->ActiveInHierarchy()) {
        Log::Warn("routine", "cannot start a routine on inactive object '{}'", _object->Name());
        return {};
    }
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { GetEngine().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetEngine().Routines().StopAllOf(*this); }

void Component::Invoke(std::function<void()> fn, float seconds) {
    GetEngine().AddInvoke(*this, std::move(fn), seconds);
}

void Component::CancelInvoke() { GetEngine().CancelInvokes(*this); }

} // namespace platform
