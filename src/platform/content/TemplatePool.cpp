/*
 * Keeps one shelf of parked copies per template. Acquire takes from the shelf or builds a copy and
 * marks it with PooledObject; Release follows that mark back to the shelf. Shelves hold
 * ObjectRefs, not ownership, so entries can go dead and are checked when used.
 */
#include "platform/content/TemplatePool.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"

#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct Shelf {
    std::vector<ObjectRef<SceneObject>> idle;
    size_t built = 0;
};

struct Pools {
    std::unordered_map<const Template*, Shelf> shelves;
    Pools() {
        // A reset drops the built counts along with the parked references; the objects themselves
        // are not destroyed here.
        StaticState::Register([this] { shelves.clear(); });
    }
};

Pools& GetPools() {
    static Pools pools;
    return pools;
}

} // namespace

void PooledObject::ReleaseAfter(float seconds) {
    if (seconds <= 0) {
        TemplatePool::Release(Object());
        return;
    }
    Invoke([this] { TemplatePool::Release(Object()); }, seconds);
}

SceneObject* TemplatePool::Acquire(Engine& engine, const Template& tpl, const Vec3& position,
                                   const Quat& rotation) {
    Shelf& shelf = GetPools().shelves[&tpl];
    // Takes the most recently parked copy first and drops dead entries on the way. Each is popped
    // before SetActive runs hooks that could use the pool again.
    while (!shelf.idle.empty()) {
        SceneObject* object = shelf.idle.back().Get();
        shelf.idle.pop_back();
        if (!object || object->IsDestroyPending()) continue; // gone with a scene load
        // The pose is set before switching on, so OnEnable sees the new position.
        object->GetTransform().SetPositionAndRotation(position, rotation);
        object->SetActive(true);
        return object;
    }
    SceneObject* object = Instantiate(engine, tpl, position, rotation);
    if (!object) return nullptr;
    ++shelf.built;
    object->AddComponent<PooledObject>()._source = &tpl;
    return object;
}

void TemplatePool::Release(SceneObject& object) {
    PooledObject* mark = object.GetComponent<PooledObject>();
    if (!mark || !mark->_source) {
        object.GetEngine().Destroy(object);
        return;
    }
    // Without this test a second Release would list the copy twice, and two Acquire calls could
    // hand out the same object.
    if (!object.ActiveSelf()) return; // already parked
    // A ReleaseAfter still waiting would otherwise fire during the copy's next use and park it
    // early.
    mark->CancelInvoke();
    object.SetActive(false);
    GetPools().shelves[mark->_source].idle.emplace_back(&object);
}

size_t TemplatePool::IdleCount(const Template& tpl) {
    auto& shelves = GetPools().shelves;
    auto it = shelves.find(&tpl);
    if (it == shelves.end()) return 0;
    size_t n = 0;
    // Dead entries are left out of the count but stay on the shelf until Acquire reaches them.
    for (const auto& ref : it->second.idle)
        n += ref.Get() ? 1 : 0;
    return n;
}

size_t TemplatePool::BuiltCount(const Template& tpl) {
    auto& shelves = GetPools().shelves;
    auto it = shelves.find(&tpl);
    return it == shelves.end() ? 0 : it->second.built;
}

} // namespace platform
