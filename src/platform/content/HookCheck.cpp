/*
 * Gathers, from the type entries of the components in the scene and under the engine's kept roots,
 * which hooks are bound and which are called, then looks for called hooks with no binder.
 * Gathering ends before any comparison, so a binder may come anywhere in the walk. Only
 * declarations are read; no hook is run.
 */
#include "platform/content/HookCheck.h"

#include "platform/content/ComponentWalk.h"
#include "platform/core/Engine.h"
#include "platform/core/Hook.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <set>

namespace platform {

namespace {

// Borrows pointers to the object and the registry entry's name, so it must not outlive the check.
struct Caller {
    const HookBase* hook;
    const SceneObject* object;
    const std::string* type;
};

/// The hooks bound and called by the components under `root`, inactive objects included.
void Gather(const SceneObject& root, std::set<const HookBase*>& bound, std::vector<Caller>& calls) {
    ComponentWalk::Each(root, /*activeOnly=*/false,
                        [&](const SceneObject& o, Component&, const TypeRegistry::Entry& entry) {
                            if (!entry.declared) return;
                            bound.insert(entry.declared->binds.begin(),
                                         entry.declared->binds.end());
                            for (const HookBase* hook : entry.declared->calls)
                                calls.push_back({hook, &o, &entry.name});
                        });
}

} // namespace

UnboundHooks HookCheck::DefaultPolicy() {
#ifdef NDEBUG
    return UnboundHooks::Warn;
#else
    return UnboundHooks::Refuse;
#endif
}

ContentStatus HookCheck::Check(const Engine& engine, const std::vector<SceneObject*>& sceneRoots,
                               const std::string& file, UnboundHooks policy) {
    std::set<const HookBase*> bound;
    std::vector<Caller> calls;
    for (const SceneObject* root : sceneRoots)
        Gather(*root, bound, calls);
    // A kept root that is also a scene root was gathered above and is skipped here.
    for (const SceneObject* root : engine.Roots())
        if (root->KeepAcrossLoads() &&
            std::find(sceneRoots.begin(), sceneRoots.end(), root) == sceneRoots.end())
            Gather(*root, bound, calls);

    std::set<const HookBase*> reported;
    for (const Caller& c : calls) {
        // insert comes last, so only an unbound, required hook is recorded. Two components calling
        // it give one message, naming the caller gathered first.
        if (c.hook->IsOptional() || bound.count(c.hook) || !reported.insert(c.hook).second)
            continue;
        ContentError error(file, c.object->Path() + "#" + *c.type,
                           "calls the hook " + c.hook->Name() +
                               ", which nothing in the scene binds");
        if (policy == UnboundHooks::Refuse) return error;
        Log::Warn("hook", "{}", error.Message());
    }
    return ContentStatus::Ok();
}

} // namespace platform
