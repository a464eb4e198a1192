// WorldController: the central component that knows the current world (galaxy). Registers in the
// static Instance slot when created. `Index` is 0-based, `Number` the 1-based world number that
// analytics texts carry. Only the index is kept here so far; the world switching and spawn points
// live alongside it once the world logic lands.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class WorldController : public platform::Component {
public:
    /// The world controller of the running scene; null when there is none.
    static WorldController* Instance() { return _instance.Get(); }

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    int Number() const { return _index + 1; }

    void OnCreate() override { _instance.Set(this); }
    void OnDestroy() override { _instance.ClearIf(this); }

private:
    static platform::InstanceSlot<WorldController> _instance;
    int _index = 0;
};

} // namespace game
