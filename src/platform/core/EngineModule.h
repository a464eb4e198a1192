// EngineModule: a facility plugged into the engine's frame (physics, input, store, renderer,
// scene manager, services). Hooks run in module registration order at their frame phase.
#pragma once

namespace platform {

class Engine;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnPoll(Engine&) {}              ///< phase 1: input and window events
    virtual void OnPhysicsStep(Engine&) {}       ///< phase 3: after OnFixedUpdate of every component
    virtual void OnAfterUpdate(Engine&) {}       ///< phase 4: after updates, routines and delayed calls
    virtual void OnAfterLateUpdate(Engine&) {}   ///< phase 5: after OnLateUpdate (UI layout)
    virtual void OnRender(Engine&) {}            ///< phase 6
    virtual void OnEndFrame(Engine&) {}          ///< phase 7: after deferred destroys (scene loads, commits)
    virtual void OnApplicationPause(Engine&, bool) {}
    virtual void OnApplicationQuit(Engine&) {}
};

} // namespace platform
