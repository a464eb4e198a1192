/*
 * Turns the names written in an animator's data into indices and refuses data that doesn't fit
 * together. Loading enters through OnLoaded, which runs Resolve and reports its first problem as a
 * content error. Resolve walks parameters first, then each layer's states, then its transitions,
 * because the later steps look up names that the earlier ones have proved unique. The indices and
 * lengths it stores stay in the shared controller, and the resolved flag tells an Animator that
 * they can be used. Track evaluation is separate: it reads a curve at a given time and changes
 * nothing.
 */
#include "platform/ui/AnimatorController.h"

#include "platform/content/ContentError.h"
#include "platform/content/FieldReader.h"
#include "platform/content/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Active can't be blended, so its curve is read as steps: the scan keeps the value of the last key
// not later than `time`. With keys (0, 0) and (0.5, 1), time 0.49 gives 0 and time 0.5 gives 1. A
// time before the first key takes that key's value.
float AnimatorTrack::Evaluate(float time) const {
    if (property != AnimatorProperty::Active) return curve.Evaluate(time);
    const auto& keys = curve.Keys();
    if (keys.empty()) return 0;
    float v = keys.front().value;
    for (const CurveKey& k : keys) {
        // Stopping here relies on the keys being in ascending time order.
        if (k.time > time) break;
        v = k.value;
    }
    return v >= 0.5f ? 1.0f : 0.0f;
}

// Returns the first match, which Resolve also uses to find duplicates.
int AnimatorLayer::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Builds one step of a problem's path: "states" and 2 give "states[2]".
std::string At(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

/// Problem with a track's component or field; empty when fine.
std::string CheckTrackTarget(const AnimatorTrack& t) {
    const bool needs = t.property == AnimatorProperty::Field;
    if (t.component.empty())
        return needs ? "component: a Field track names its component type" : "";
    const auto* entry = TypeRegistry::Get().Find(t.component);
    // A registered type of another category is refused just like an unknown one. The null test
    // must come first, since the field lookup below dereferences `entry`.
    if (!entry || entry->category != TypeRegistry::Category::Component)
        return "component: unknown component type '" + t.component + "'";
    if (t.property != AnimatorProperty::Field && t.property != AnimatorProperty::Alpha)
        return "component: only Alpha and Field tracks name a component";
    if (!needs) return "";
    const FieldInfo* f = FieldReader::FindField(*entry->fields, t.field);
    if (!f) return "field: " + t.component + " has no field '" + t.field + "'";
    // An Animator's slot holds a plain pointer to the float inside the component, so a field of
    // another kind must not get through.
    if (f->type->kind != FieldKind::Float)
        return "field: " + t.component + "." + t.field + " is a " + f->type->name + ", not a float";
    return "";
}

} // namespace

// Can be run again after the parameters or layers are replaced. It stops at the first problem;
// indices written before that remain, but the controller stays unresolved.
std::string AnimatorController::Resolve() {
    _resolved = false;
    for (size_t i = 0; i < _parameters.size(); ++i) {
        const std::string p = At("parameters", i);
        if (_parameters[i].name.empty()) return p + ".name: a parameter needs a name";
        // The lookup finds the first holder of a name, so a repeat gets an index other than its
        // own: with "Open" at 0 and 2, entry 2 finds 0.
        if (ParameterIndex(_parameters[i].name) != static_cast<int>(i))
            return p + ".name: parameter '" + _parameters[i].name + "' is declared twice";
    }
    if (_layers.empty()) return "layers: a controller needs at least one layer";
    for (size_t li = 0; li < _layers.size(); ++li) {
        AnimatorLayer& layer = _layers[li];
        const std::string lp = At("layers", li);
        if (layer.states.empty()) return lp + ".states: a layer needs at least one state";
        for (size_t si = 0; si < layer.states.size(); ++si) {
            AnimatorState& s = layer.states[si];
            const std::string sp = lp + "." + At("states", si);
            // "Any" is reserved because a transition's `from` could not tell such a state from the
            // wildcard.
            if (s.name.empty() || s.name == AnimatorTransition::AnyState)
                return sp + ".name: a state needs a name other than \"Any\"";
            if (layer.StateIndex(s.name) != static_cast<int>(si))
                return sp + ".name: state '" + s.name + "' appears twice in the layer";
            // Written as a negation so that NaN is refused too.
            if (!(s.speed >= 0)) return sp + ".speed: must not be negative";
            if (s.length < 0) return sp + ".length: must not be negative";
            float last = 0;
            for (size_t ti = 0; ti < s.tracks.size(); ++ti) {
                const AnimatorTrack& t = s.tracks[ti];
                const std::string tp = sp + "." + At("tracks", ti);
                if (t.curve.Keys().empty()) return tp + ".curve: a track needs at least one key";
                if (std::string problem = CheckTrackTarget(t); !problem.empty())
                    return tp + "." + problem;
                if (t.property != AnimatorProperty::Field && !t.field.empty())
                    return tp + ".field: only Field tracks name a field";
                last = std::max(last, t.curve.Keys().back().time);
            }
            // A given length wins even when keys lie beyond it. With length 0 and tracks ending at
            // 0.3 and 0.8, the state lasts 0.8 seconds; without tracks it lasts 0.
            s.resolvedLength = s.length > 0 ? s.length : last;
        }
        if (layer.defaultState.empty()) {
            layer.defaultIndex = 0;
        } else {
            layer.defaultIndex = layer.StateIndex(layer.defaultState);
            if (layer.defaultIndex < 0)
                return lp + ".defaultState: no state named '" + layer.defaultState + "'";
        }
        for (size_t ti = 0; ti < layer.transitions.size(); ++ti) {
            AnimatorTransition& t = layer.transitions[ti];
            const std::string tp = lp + "." + At("transitions", ti);
            if (t.from == AnimatorTransition::AnyState) {
                // -1 is also what a failed lookup returns, so the wildcard is handled before the
                // lookup and a misspelt name can't pass as "Any".
                t.fromIndex = -1;
            } else {
                t.fromIndex = layer.StateIndex(t.from);
                if (t.fromIndex < 0) return tp + ".from: no state named '" + t.from + "'";
            }
            t.toIndex = layer.StateIndex(t.to);
            if (t.toIndex < 0) return tp + ".to: no state named '" + t.to + "'";
            if (t.conditions.empty() && !t.HasExitTime())
                return tp + ": a transition needs a condition or an exit time";
            if (t.duration < 0) return tp + ".duration: must not be negative";
            if (t.offset < 0) return tp + ".offset: must not be negative";
            for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
                AnimatorCondition& c = t.conditions[ci];
                const std::string cp = tp + "." + At("conditions", ci);
                c.parameterIndex = ParameterIndex(c.parameter);
                if (c.parameterIndex < 0)
                    return cp + ".parameter: no parameter named '" + c.parameter + "'";
                // A trigger counts only while it is set and is consumed by the transition, so
                // waiting for an unset one is refused.
                if (_parameters[static_cast<size_t>(c.parameterIndex)].type ==
                        AnimatorParameterType::Trigger &&
                    !c.value)
                    return cp + ".value: a trigger condition cannot require false";
            }
        }
    }
    _resolved = true;
    return "";
}

void AnimatorController::OnLoaded() {
    std::string problem = Resolve();
    if (problem.empty()) return;
    // "path: problem" -> the path and the problem separately, as every content error reads.
    size_t colon = problem.find(": ");
    // The first ": " is the right place to split even if a quoted name contains one, because the
    // path before it is built only from fixed words and indices. "layers[0].states[1].speed: must
    // not be negative" splits into "layers[0].states[1].speed" and "must not be negative".
    std::string path = colon == std::string::npos ? "" : problem.substr(0, colon);
    std::string what = colon == std::string::npos ? problem : problem.substr(colon + 2);
    detail::Fail(SourceFile(), path, what);
}

} // namespace platform
