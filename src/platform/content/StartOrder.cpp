/*
 * Works out start phases by walking, through Visit, the components that start with a root. PhaseOf
 * takes the minimum phase of the walk, Sorted uses it as sort key, and Check compares each
 * component with the latest phase met before it. The comparisons rely on StartPhase values
 * increasing in start order.
 */
#include "platform/content/StartOrder.h"

#include "platform/content/ComponentWalk.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace platform {

namespace {

// Holds pointers to the walked object and its registry entry, so it must not outlive them.
struct Started {
    const SceneObject* object;
    const std::string* type;
    StartPhase phase;
};

/// Calls `visit` for every component with declarations that starts with `o`, in the engine's
/// creation order.
void Visit(const SceneObject& o, const std::function<void(const Started&)>& visit) {
    ComponentWalk::Each(o, /*activeOnly=*/true,
                        [&](const SceneObject& at, Component&, const TypeRegistry::Entry& entry) {
                            // Components without declarations are passed over: they neither move a
                            // root's phase nor break its order.
                            if (entry.declared) visit({&at, &entry.name, entry.declared->phase});
                        });
}

} // namespace

const char* StartOrder::Name(StartPhase phase) {
    switch (phase) {
    case StartPhase::Reset:
        return "Reset";
    case StartPhase::Setup:
        return "Setup";
    case StartPhase::Normal:
        break;
    }
    return "Normal";
}

// Starts from Normal, so a root with no declared phase counts as Normal.
StartPhase StartOrder::PhaseOf(const SceneObject& root) {
    StartPhase earliest = StartPhase::Normal;
    Visit(root, [&](const Started& s) { earliest = std::min(earliest, s.phase); });
    return earliest;
}

ContentStatus StartOrder::Check(const std::vector<SceneObject*>& sceneRoots,
                                const std::string& file) {
    for (const SceneObject* root : sceneRoots) {
        std::optional<Started> latest; // the latest-phase component created so far in this root
        std::optional<ContentError> error;
        Visit(*root, [&](const Started& s) {
            // The visitor cannot end the walk, so later components are ignored once an error is
            // found.
            if (error) return;
            // Reset, Setup, Setup passes; Setup followed by Reset is refused at the Reset
            // component.
            if (latest && s.phase < latest->phase)
                error = ContentError(
                    file, s.object->Path() + "#" + *s.type,
                    std::string("starts in the ") + Name(s.phase) + " phase, but " +
                        latest->object->Path() + "#" + *latest->type + " (" + Name(latest->phase) +
                        " phase) is created before it in the same root object; give it a root "
                        "object of its own");
            if (!latest || s.phase > latest->phase) latest = s;
        });
        if (error) return *error;
    }
    return ContentStatus::Ok();
}

std::vector<SceneObject*> StartOrder::Sorted(const std::vector<SceneObject*>& sceneRoots) {
    std::vector<std::pair<StartPhase, SceneObject*>> keyed;
    keyed.reserve(sceneRoots.size());
    // The phase is computed once per root, since PhaseOf walks its whole tree and a sort compares
    // repeatedly.
    for (SceneObject* root : sceneRoots)
        keyed.emplace_back(PhaseOf(*root), root);
    // Must be stable to keep file order within a phase: A Normal, B Setup, C Normal, D Reset
    // becomes D, B, A, C.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SceneObject*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [phase, root] : keyed)
        sorted.push_back(root);
    return sorted;
}

} // namespace platform
