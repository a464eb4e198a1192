// TemplatePool: reuses the copies of object templates that are made many times a second
// (projectiles, impact flashes), so a long fight builds no new objects once the pool has grown
// to the most copies alive at once. A released copy is switched off and parked; the next
// Acquire of the same template switches it on again at the new pose, which runs OnEnable (not
// OnCreate) on its components: pooled components set themselves up when enabled. Copies belong
// to the scene like any object, so a scene load removes them and the pool forgets them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <cstddef>

namespace platform {

class Engine;
class SceneObject;
class Template;

/// Marks a copy made by the pool; knows its template and parks the copy when released.
class PooledObject : public Component {
public:
    const Template* Source() const { return _source; }
    /// Parks the copy after `seconds` of game time (at once for 0).
    void ReleaseAfter(float seconds);

private:
    friend class TemplatePool;
    const Template* _source = nullptr;
};

class TemplatePool {
public:
    /// A parked copy of `tpl` switched on at the pose, or a new copy; null on a content error.
    static SceneObject* Acquire(Engine& engine, const Template& tpl, const Vec3& position,
                                const Quat& rotation);
    /// Switches the copy off and parks it for reuse; an object not made by the pool is
    /// destroyed instead.
    static void Release(SceneObject& object);
    /// Parked copies of `tpl` that are still alive.
    static size_t IdleCount(const Template& tpl);
    /// Copies of `tpl` ever built by the pool (alive or not) since the last reset.
    static size_t BuiltCount(const Template& tpl);
};

} // namespace platform
