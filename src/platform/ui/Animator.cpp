/*
 * Plays an AnimatorController on a scene object and its children: states run in time, transitions
 * switch or fade between them, and the results drive scales, active flags, graphic alphas and
 * float fields. Play, Advance, SetBool and SetTrigger first go through EnsureReady, which resolves
 * the controller, resets the run state and binds each track to a slot, the one scene value it
 * drives. Advance then steps the layers, Write evaluates their states into one array indexed by
 * slot, later layers over earlier ones, and Apply puts it into the scene. While every layer holds
 * still, Advance skips Write and applies the last values again.
 */
#include "platform/ui/Animator.h"

#include "platform/content/FieldReader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// CurrentStateName returns a reference, so its empty answer needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

bool NeedsComponent(AnimatorProperty p) {
    return p == AnimatorProperty::Alpha || p == AnimatorProperty::Field;
}

/// The first component on `o` of the registered content type `typeName`.
Component* FindByTypeName(const SceneObject& o, const std::string& typeName,
                          const TypeRegistry::Entry** entryOut) {
    const auto* entry = TypeRegistry::Get().Find(typeName);
    // Set before the checks below, so a caller can receive an entry although no component was
    // found; BindSlot therefore tests the component and the entry separately.
    if (entryOut) *entryOut = entry;
    if (!entry || entry->category != TypeRegistry::Category::Component) return nullptr;
    for (const auto& c : o.Components())
        if (!c->IsDestroyPending() && entry->isInstance(*c)) return c.get();
    return nullptr;
}

} // namespace

// --- slots -------------------------------------------------------------------------------------

bool Animator::Slot::Alive() const {
    // The object and the component are held by separate references, and an Alpha or Field slot
    // needs both: a component can go while its object stays, and the raw field address would then
    // point into freed memory.
    if (!object.Get()) return false;
    return !NeedsComponent(property) || component.Get();
}

// Reads the value now in the scene, which Enter captures as the starting point of a fade. Scale is
// written as one number on all three axes, so x stands for it here. A slot whose target is gone
// reads 0.
float Animator::Slot::Read() const {
    SceneObject* o = object.Get();
    if (!o) return 0;
    const Vec3& s = o->GetTransform().LocalScale();
    switch (property) {
    case AnimatorProperty::Active:
        return o->ActiveSelf() ? 1.0f : 0.0f;
    case AnimatorProperty::Scale:
    case AnimatorProperty::ScaleX:
        return s.x;
    case AnimatorProperty::ScaleY:
        return s.y;
    case AnimatorProperty::ScaleZ:
        return s.z;
    case AnimatorProperty::Alpha: {
        auto* g = static_cast<Graphic*>(component.Get());
        return g ? g->Alpha() : 0.0f;
    }
    case AnimatorProperty::Field:
        return component.Get() ? *static_cast<float*>(field) : 0.0f;
    }
    return 0;
}

// The whole message is the key, so a problem met again at every step is logged once by this
// animator, while a different problem still gets through.
void Animator::WarnOnce(const std::string& message) const {
    if (_warned.insert(message).second) Log::Warn("animator", "{}: {}", Object().Name(), message);
}

// --- set-up ------------------------------------------------------------------------------------

void Animator::SetController(AnimatorController* controller) {
    _controller = controller;
    _ready = false;
    _bound = false;
}

// Brings the animator to a usable state in stages, each skipped when already done. _ready covers
// the layer states and parameters, _bound the slots; they are separate because OnDisable can drop
// the binding and keep the run state. Returns false, with a warning, when there is no controller
// or it does not resolve.
bool Animator::EnsureReady() {
    if (!_controller) {
        WarnOnce("no controller");
        return false;
    }
    if (!_controller->IsResolved()) {
        // Controllers from content are resolved on load; one made in code may not be yet.
        if (std::string problem = _controller->Resolve(); !problem.empty()) {
            WarnOnce("controller " + _controller->AssetPath() + " is unusable: " + problem);
            return false;
        }
        _boundController = nullptr; // its layout may have changed: start over
    }
    if (_boundController != _controller) {
        _boundController = _controller;
        _ready = false;
        _bound = false;
    }
    if (!_ready) {
        ResetState();
        _ready = true;
    }
    // Comes after ResetState, because Bind sizes the captured values inside the _layers entries
    // that ResetState creates.
    if (!_bound) {
        Bind();
        _bound = true;
    }
    return true;
}

void Animator::ResetState() {
    _steadyStates.clear();
    const auto& layers = _controller->Layers();
    _layers.assign(layers.size(), LayerState{});
    for (size_t i = 0; i < layers.size(); ++i)
        _layers[i].state = layers[i].defaultIndex;
    const auto& params = _controller->Parameters();
    _params.assign(params.size(), 0);
    // Only bools take their default value; triggers start unset whatever the controller gives as
    // their default.
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].type == AnimatorParameterType::Bool) _params[i] = params[i].defaultValue;
    ++_paramsVersion;
}

// Fills _trackSlots[layer][state] in parallel with that state's tracks, so entry i is the slot of
// track i, or -1 when its target was not found. The remembered steady states go too, since the
// values kept for them are indexed by the old slots.
void Animator::Bind() {
    _steadyStates.clear();
    _slots.clear();
    const auto& layers = _controller->Layers();
    _trackSlots.assign(layers.size(), {});
    for (size_t li = 0; li < layers.size(); ++li) {
        _trackSlots[li].resize(layers[li].states.size());
        for (size_t si = 0; si < layers[li].states.size(); ++si)
            for (const AnimatorTrack& t : layers[li].states[si].tracks)
                _trackSlots[li][si].push_back(BindSlot(t));
    }
    for (LayerState& ls : _layers)
        ls.captured.assign(_slots.size(), 0);
}

// Finds what a track drives and returns its slot index, or -1 with a warning; such a track is
// skipped in EvaluateState while the rest of the state still plays. An empty target name means the
// animator's own object.
int Animator::BindSlot(const AnimatorTrack& track) {
    SceneObject* target = track.target.empty() ? &Object() : Object().FindChild(track.target);
    if (!target) {
        WarnOnce("no child '" + track.target + "' to animate");
        return -1;
    }
    Slot slot;
    slot.object = target;
    slot.property = track.property;
    if (track.property == AnimatorProperty::Alpha) {
        Component* c = track.component.empty() ? target->GetComponent<Graphic>()
                                               : FindByTypeName(*target, track.component, nullptr);
        // Read and Apply cast this component to Graphic with static_cast, so the type has to be
        // proven here.
        if (!dynamic_cast<Graphic*>(c)) {
            WarnOnce("no graphic" + (track.component.empty() ? "" : " '" + track.component + "'") +
                     " on '" + target->Name() + "' to fade");
            return -1;
        }
        slot.component = c;
    } else if (track.property == AnimatorProperty::Field) {
        const TypeRegistry::Entry* entry = nullptr;
        Component* c = FindByTypeName(*target, track.component, &entry);
        const FieldInfo* f = entry ? FieldReader::FindField(*entry->fields, track.field) : nullptr;
        if (!c || !f || f->type->kind != FieldKind::Float) {
            WarnOnce("no " + track.component + "." + track.field + " on '" + target->Name() + "'");
            return -1;
        }
        slot.component = c;
        slot.field = f->address(entry->componentSelf(c));
    }
    // Tracks that drive the same value share a slot, in whichever state or layer they are. This is
    // what lets a fade pair its source with its destination and a later layer override an earlier
    // one. Scale and ScaleX on one object stay two slots, because the property differs.
    for (size_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        if (s.object.Get() == target && s.property == slot.property &&
            s.component.Get() == slot.component.Get() && s.field == slot.field)
            return static_cast<int>(i);
    }
    _slots.push_back(std::move(slot));
    return static_cast<int>(_slots.size() - 1);
}

void Animator::OnEnable() {
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, true);
}

void Animator::OnDisable() {
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, false);
    // With _ready cleared, the next use starts over from the default states and parameters; with
    // _keepStateOnDisable the layers go on from where they stopped.
    if (!_keepStateOnDisable) _ready = false;
    _bound = false; // children may change while off: bind again on the next use
}

// --- parameters --------------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    if (!_controller) {
        WarnOnce("no controller");
        return -1;
    }
    int i = _controller->ParameterIndex(name);
    if (i < 0) {
        WarnOnce("no parameter '" + std::string(name) + "'");
        return -1;
    }
    if (_controller->Parameters()[static_cast<size_t>(i)].type != type) {
        WarnOnce("parameter '" + std::string(name) + "' is not a " +
                 (type == AnimatorParameterType::Bool ? "bool" : "trigger"));
        return -1;
    }
    return i;
}

// The version moves only on a real change. StepLayer relies on it to skip transitions that wait on
// parameters, so a write to _params that bypasses this method could leave a layer stuck in its
// state.
void Animator::SetParameter(size_t index, char value) {
    if (_params[index] == value) return;
    _params[index] = value;
    ++_paramsVersion;
}

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->ParameterIndex(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool);
    // Set-up must come before the write, as ResetState would otherwise wipe the new value at the
    // next use.
    if (i < 0 || !EnsureReady()) return;
    SetParameter(static_cast<size_t>(i), value);
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    if (i < 0) return false;
    // Before set-up there are no run values to read, so the answer is the default that ResetState
    // would put in.
    if (!Live()) return _controller->Parameters()[static_cast<size_t>(i)].defaultValue;
    return _params[static_cast<size_t>(i)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i < 0 || !EnsureReady()) return;
    SetParameter(static_cast<size_t>(i), 1);
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i < 0 || !Live()) return;
    SetParameter(static_cast<size_t>(i), 0);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && Live() && _params[static_cast<size_t>(i)] != 0;
}

// --- states ------------------------------------------------------------------------------------

const AnimatorState& Animator::StateOf(int layer, int state) const {
    return _controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (!_controller || layer < 0 || layer >= static_cast<int>(_controller->Layers().size()))
        return EmptyName();
    const AnimatorLayer& l = _controller->Layers()[static_cast<size_t>(layer)];
    int state = Live() ? _layers[static_cast<size_t>(layer)].state : l.defaultIndex;
    return l.states[static_cast<size_t>(state)].name;
}

// The time is not wrapped, so it also counts loops: a state of length 2 at time 5 gives 2.5. A
// state of length 0 counts as finished and gives 1.
float Animator::NormalizedTime(int layer) const {
    if (!Live() || layer < 0 || layer >= static_cast<int>(_layers.size())) return 0;
    const LayerState& ls = _layers[static_cast<size_t>(layer)];
    float len = StateOf(layer, ls.state).resolvedLength;
    return len > 0 ? static_cast<float>(ls.time / len) : 1.0f;
}

bool Animator::IsInTransition(int layer) const {
    return Live() && layer >= 0 && layer < static_cast<int>(_layers.size()) &&
           _layers[static_cast<size_t>(layer)].fading;
}

// Jumps to a state at once, without testing transitions, and writes its values before returning. A
// running fade is dropped, and so is the closing write of a state just left. A negative or
// non-finite start becomes 0; 0.5 in a state of length 2 starts at time 1.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!EnsureReady()) return;
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        WarnOnce("no layer " + std::to_string(layer));
        return;
    }
    int index = _controller->Layers()[static_cast<size_t>(layer)].StateIndex(state);
    if (index < 0) {
        WarnOnce("no state '" + std::string(state) + "' on layer " + std::to_string(layer));
        return;
    }
    LayerState& ls = _layers[static_cast<size_t>(layer)];
    float nt = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    ls.fading = false;
    ls.leftState = -1;
    ls.state = index;
    ls.time = static_cast<double>(nt) * StateOf(layer, index).resolvedLength;
    ls.lastNormalized = nt;
    ls.fresh = true;
    Write();
}

float Animator::FrameDelta() const {
    return _unscaledTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
}

// --- stepping ----------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        bool v = _params[static_cast<size_t>(c.parameterIndex)] != 0;
        if (v != c.value) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, int layer, const LayerState& ls) const {
    const double e = t.exitTime;
    const double now = NormalizedTime(layer);
    const AnimatorState& s = StateOf(layer, ls.state);
    // Without a loop the exit stays open once passed, so conditions that come true later can still
    // use it.
    if (!s.loop || !(s.resolvedLength > 0)) return now >= e;
    // A looping state offers the exit once per loop, at e, e + 1, ...: the first such point
    // after the previous step (or at it, right after entering) must have been reached now.
    const double prev = ls.lastNormalized;
    // With an exit time of 0.75, a step from 0.5 to 0.8 gives k = 0 and fires at 0.75, while one
    // from 0.8 to 1.2 gives k = 1 and waits for 1.75. The floor of 0 keeps an exit time above 1
    // from firing in an earlier loop: 1.5 seen from 0.2 stays 1.5.
    double k = std::max(0.0, std::ceil(prev - e));
    // A previous step that ended exactly on an exit point has already offered it, so the next
    // loop's point is taken. A state just entered has not been tested there yet and keeps it.
    if (!ls.fresh && e + k <= prev) k += 1;
    return e + k <= now;
}

// Moves the layer into the transition's target. Triggers among the conditions are used up here,
// and as layers step in order, a later layer no longer sees them in the same step. What the fade
// or the closing write needs from the old state has to be saved before ls.state is overwritten.
void Animator::Enter(LayerState& ls, int layer, const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (_controller->Parameters()[static_cast<size_t>(c.parameterIndex)].type ==
            AnimatorParameterType::Trigger)
            SetParameter(static_cast<size_t>(c.parameterIndex), 0);
    if (t.duration > 0) {
        ls.fading = true;
        ls.fadeFrom = ls.state;
        ls.fadeFromTime = ls.time;
        ls.fadeElapsed = 0;
        ls.fadeDuration = t.duration;
        // Slots that only the new state animates have no source track, so their fade starts from
        // what the scene shows now.
        ls.captured.resize(_slots.size());
        for (size_t i = 0; i < _slots.size(); ++i)
            ls.captured[i] = _slots[i].Read();
    } else {
        ls.fading = false;
        // A cut leaves the old state without a last evaluation; Write makes it up from this state
        // and time.
        ls.leftState = ls.state;
        ls.leftTime = ls.time;
    }
    ls.state = t.toIndex;
    // The offset is a fraction of the target's length: 0.25 in a state of length 2 starts at time
    // 0.5.
    ls.time = static_cast<double>(t.offset) * StateOf(layer, t.toIndex).resolvedLength;
    ls.lastNormalized = t.offset;
    ls.fresh = true;
}

void Animator::StepLayer(int layer, double dt) {
    LayerState& ls = _layers[static_cast<size_t>(layer)];
    const AnimatorLayer& data = _controller->Layers()[static_cast<size_t>(layer)];
    const AnimatorState& current = data.states[static_cast<size_t>(ls.state)];
    // NormalizedTime(layer) of a live animator, with the state at hand.
    const float length = current.resolvedLength;
    // Taken before the time moves and ahead of the early returns below, so ExitTimeReached
    // compares the two ends of this one step even after steps that looked at no transitions.
    ls.lastNormalized = length > 0 ? static_cast<float>(ls.time / length) : 1.0f;
    ls.time += dt * current.speed;
    // Both states keep running during a fade. With a duration of 0.5 and steps of 0.25, the first
    // step blends half and half; the second ends the fade, leaves the old state for a closing
    // write and tests transitions right away.
    if (ls.fading) {
        ls.fadeFromTime += dt * StateOf(layer, ls.fadeFrom).speed;
        ls.fadeElapsed += dt;
        if (ls.fadeElapsed < ls.fadeDuration) return; // no new transition while fading
        ls.fading = false;
        ls.leftState = ls.fadeFrom;
        ls.leftTime = ls.fadeFromTime;
    }
    // A state whose every transition waited on its conditions stays until a parameter changes:
    // which transitions are looked at depends on the state alone, their conditions on the
    // parameters alone.
    if (ls.shutState == ls.state && ls.shutVersion == _paramsVersion) {
        ls.fresh = false;
        return;
    }
    bool shut = true; // no transition here can fire before a parameter changes
    // "Any" transitions first, then the current state's, each in file order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : data.transitions) {
            if (pass == 0) {
                if (t.fromIndex != -1) continue;
                // Without this, an "any" transition whose conditions stay true would restart its
                // own target at each step.
                if (t.toIndex == ls.state && !t.canTransitionToSelf) continue;
            } else if (t.fromIndex != ls.state) {
                continue;
            }
            if (t.HasExitTime() && !ExitTimeReached(t, layer, ls)) {
                shut = shut && !ConditionsHold(t); // fires in time once its conditions hold
                continue;
            }
            if (!ConditionsHold(t)) continue;
            // The first transition that can fire wins, and a layer takes at most one per step.
            Enter(ls, layer, t);
            return;
        }
    }
    ls.fresh = false;
    if (shut) {
        ls.shutState = ls.state;
        ls.shutVersion = _paramsVersion;
    }
}

void Animator::Advance(float dt) {
    if (!EnsureReady()) return;
    // A negative, zero or non-finite dt, or a speed of 0 or less, gives a step of 0: time stands
    // still, but transitions are still tested, so a parameter change takes effect.
    double step =
        std::isfinite(dt) && dt > 0 ? static_cast<double>(dt) * std::max(0.0f, _speed) : 0.0;
    for (int li = 0; li < static_cast<int>(_layers.size()); ++li)
        StepLayer(li, step);
    if (StillSteady()) {
        Apply(); // the same values as the last evaluation: write them again without evaluating
        return;
    }
    Write();
}

bool Animator::Steady(int layer) const {
    const LayerState& ls = _layers[static_cast<size_t>(layer)];
    // leftState is still set when a closing write is owed, so the coming values are not yet the
    // ones to repeat.
    if (ls.fading || ls.leftState >= 0) return false;
    // Tracks hold their last key past it: a state that does not loop is constant once its time
    // reaches its length, and one of length 0 (every key at 0) is constant throughout.
    const AnimatorState& s = StateOf(layer, ls.state);
    return !(s.resolvedLength > 0) || (!s.loop && ls.time >= s.resolvedLength);
}

bool Animator::StillSteady() const {
    const size_t n = _layers.size();
    // Write leaves the list empty unless all layers were steady, and Bind clears it, so a size
    // mismatch means _values cannot be reused.
    if (_steadyStates.size() != n || n == 0) return false;
    const auto& layers = _controller->Layers();
    for (size_t li = 0; li < n; ++li) {
        // Steady(li), with the layer's state at hand.
        const LayerState& ls = _layers[li];
        if (ls.state != _steadyStates[li] || ls.fading || ls.leftState >= 0) return false;
        const AnimatorState& s = layers[li].states[static_cast<size_t>(ls.state)];
        if (s.resolvedLength > 0 && (s.loop || !(ls.time >= s.resolvedLength))) return false;
    }
    return true;
}

// Evaluates one state into arrays indexed by slot. The has array tells a slot the state does not
// animate from one it sets to 0. If two tracks of the state share a slot, the later one wins.
void Animator::EvaluateState(int layer, int state, double time, std::vector<float>& out,
                             std::vector<char>& has) const {
    out.assign(_slots.size(), 0);
    has.assign(_slots.size(), 0);
    const AnimatorState& s = StateOf(layer, state);
    double len = s.resolvedLength;
    double t = time;
    // For a length of 2, time 5 becomes 1 in a looping state and 2 in one that does not loop.
    if (len > 0) t = s.loop ? std::fmod(time, len) : std::min(time, len);
    const auto& slots = _trackSlots[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        int slot = slots[i];
        if (slot < 0) continue;
        out[static_cast<size_t>(slot)] = s.tracks[i].Evaluate(static_cast<float>(t));
        has[static_cast<size_t>(slot)] = 1;
    }
}

void Animator::Write() {
    const size_t n = _slots.size();
    _values.assign(n, 0);
    _has.assign(n, 0);
    // Kept when every layer is steady, so the next steps can write the same values again.
    bool steady = true;
    // Judged before the loop below clears leftState. A write that mixes in a left state therefore
    // never counts as steady, and its leftover values are not repeated by later steps.
    for (int li = 0; li < static_cast<int>(_layers.size()); ++li)
        steady = steady && Steady(li);
    _steadyStates.clear();
    if (steady)
        for (const LayerState& ls : _layers)
            _steadyStates.push_back(ls.state);
    for (int li = 0; li < static_cast<int>(_layers.size()); ++li) {
        LayerState& ls = _layers[static_cast<size_t>(li)];
        // The left state goes in first and the current one over it, so slots that only the old
        // state animates end on its final values instead of those of the step before.
        if (ls.leftState >= 0) {
            EvaluateState(li, ls.leftState, ls.leftTime, _src, _hasSrc);
            for (size_t i = 0; i < n; ++i)
                if (_hasSrc[i]) _values[i] = _src[i], _has[i] = 1;
            ls.leftState = -1;
        }
        EvaluateState(li, ls.state, ls.time, _dst, _hasDst);
        if (!ls.fading) {
            for (size_t i = 0; i < n; ++i)
                if (_hasDst[i]) _values[i] = _dst[i], _has[i] = 1;
            continue;
        }
        EvaluateState(li, ls.fadeFrom, ls.fadeFromTime, _src, _hasSrc);
        float w = ls.fadeDuration > 0
                      ? static_cast<float>(std::clamp(ls.fadeElapsed / ls.fadeDuration, 0.0, 1.0))
                      : 1.0f;
        for (size_t i = 0; i < n; ++i) {
            // A slot neither state animates keeps what earlier layers gave it; one that either
            // animates replaces their value and is not blended with it.
            if (!_hasSrc[i] && !_hasDst[i]) continue;
            // A flag has no middle value, so the new state's value counts from the start of the
            // fade, and the old state's only where the new one has none.
            if (_slots[i].property == AnimatorProperty::Active) {
                _values[i] = _hasDst[i] ? _dst[i] : _src[i];
            } else {
                // A side without a track is filled in: a missing source starts from the captured
                // value, and a missing destination holds the source. A captured scale of 2 fading
                // to 1 gives 1.5 halfway.
                float from = _hasSrc[i] ? _src[i] : ls.captured[i];
                float to = _hasDst[i] ? _dst[i] : from;
                _values[i] = from + (to - from) * w;
            }
            _has[i] = 1;
        }
    }
    Apply();
}

void Animator::Apply() {
    const size_t n = _slots.size();
    // Active flags last: switching an object off may switch this animator off too.
    std::vector<std::pair<ObjectRef<SceneObject>, bool>> activations;
    for (size_t i = 0; i < n; ++i) {
        if (!_has[i] || !_slots[i].Alive()) continue;
        const Slot& s = _slots[i];
        SceneObject& o = *s.object.Get();
        float v = _values[i];
        Transform& tr = o.GetTransform();
        // Read again for each slot, so that ScaleX and ScaleY slots on the same object add up: the
        // second sees the axis the first has just written.
        const Vec3 scale = tr.LocalScale();
        // A scale that holds still is not written again: each write marks the poses below
        // changed, and static colliders there are synced again.
        auto setScale = [&tr, scale](const Vec3& to) {
            if (to != scale) tr.SetLocalScale(to);
        };
        switch (s.property) {
        case AnimatorProperty::Active:
            // Values between two keys switch the flag at one half, and only a real change is
            // queued.
            if (o.ActiveSelf() != (v >= 0.5f)) activations.emplace_back(o, v >= 0.5f);
            break;
        case AnimatorProperty::Scale:
            setScale({v, v, v});
            break;
        case AnimatorProperty::ScaleX:
            setScale({v, scale.y, scale.z});
            break;
        case AnimatorProperty::ScaleY:
            setScale({scale.x, v, scale.z});
            break;
        case AnimatorProperty::ScaleZ:
            setScale({scale.x, scale.y, v});
            break;
        case AnimatorProperty::Alpha:
            static_cast<Graphic*>(s.component.Get())->SetAlpha(v);
            break;
        case AnimatorProperty::Field:
            *static_cast<float*>(s.field) = v;
            break;
        }
    }
    // The list holds references and not pointers, so an object that is gone by its turn is
    // skipped.
    for (auto& [object, on] : activations)
        if (SceneObject* o = object.Get()) o->SetActive(on);
}

} // namespace platform
