// Animator: plays an AnimatorController on its object. Game code sets the controller's bool
// parameters and triggers (SetBool, SetTrigger) or jumps to a state (Play); the animator then
// follows the transitions and writes the tracks of each layer's state (active flags, local
// scales, graphic alphas, float fields of components) every frame. The UI system advances
// every running animator once a frame after the updates, routines and delayed calls, and
// before OnLateUpdate, so a trigger set in OnUpdate shows in the same frame and OnLateUpdate
// reads the animated values. Later layers override earlier ones where both write a property.
//
// A trigger stays set until a transition that needs it fires (or ResetTrigger). One
// transition at most starts per layer and frame; while a layer cross-fades it takes no new
// one. When the animator stops running (its object is switched off) it returns to its
// layers' default states with the parameters' defaults, unless `_keepStateOnDisable`; state
// set while it is off (Play, SetBool) is kept for when it runs again. Tracks whose object,
// component or field is missing are skipped with one warning.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/ui/AnimatorController.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component {
public:
    static void Bind(FieldBuilder<Animator>& b) {
        b.Field("_controller", &Animator::_controller);
        b.Field("_speed", &Animator::_speed);
        b.Field("_unscaledTime", &Animator::_unscaledTime);
        b.Field("_keepStateOnDisable", &Animator::_keepStateOnDisable);
    }

    AnimatorController* Controller() const { return _controller; }
    /// Replaces the controller; the animator starts over in its default states.
    void SetController(AnimatorController* controller);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    /// With unscaled time the animator plays on while the time scale is 0 (menus, level-up).
    void SetUnscaledTime(bool on) { _unscaledTime = on; }

    // --- parameters ---------------------------------------------------------------------------
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// True while the trigger waits for a transition that takes it.
    bool IsTriggerSet(std::string_view name) const;

    // --- states -------------------------------------------------------------------------------
    /// Jumps to `state` on `layer` at `normalizedTime` (0 start, 1 end), dropping any cross-fade,
    /// and writes that pose at once. An unknown state or layer is warned about and ignored.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// The state a layer is in (the destination once a cross-fade has begun); "" without one.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const {
        return CurrentStateName(layer) == state;
    }
    /// Time in the current state divided by its length (grows past 1; a looping state's
    /// whole part counts the loops). A state of length 0 reads 1.
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    /// Steps every layer by `dt` seconds (times the speeds), follows transitions and writes
    /// the tracks. The UI system calls this each frame with FrameDelta().
    void Advance(float dt);
    /// This frame's step: game or unscaled frame time.
    float FrameDelta() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// One animated property of one object (several tracks may write it).
    struct Slot {
        ObjectRef<SceneObject> object;
        ObjectRef<Component> component;
        AnimatorProperty property = AnimatorProperty::Scale;
        void* field = nullptr; ///< Field: the float inside `component`
        bool Alive() const;
        float Read() const;
    };
    struct LayerState {
        int state = 0;
        double time = 0;           ///< seconds into `state`
        double lastNormalized = 0; ///< before the latest step, for exit times
        bool fresh = true;         ///< entered since the last transition check
        bool fading = false;
        int fadeFrom = 0;
        double fadeFromTime = 0;
        double fadeElapsed = 0;
        double fadeDuration = 0;
        std::vector<float>
            captured; ///< slot values when the fade began (slots only `state` writes)
        /// The state left during the latest step (-1: none) and its time then: its final pose
        /// is written once, so a one-shot that hands over ends on its last key.
        int leftState = -1;
        double leftTime = 0;
        /// The state last found with every transition waiting on its conditions (-1: none),
        /// at parameter version `shutVersion`: its transitions need no look until then.
        int shutState = -1;
        uint64_t shutVersion = 0;
    };

    bool EnsureReady();
    /// Runtime state exists for the current controller.
    bool Live() const {
        return _controller && _controller->IsResolved() && _ready &&
               _boundController == _controller;
    }
    void WarnOnce(const std::string& message) const;
    void ResetState();
    void Bind();
    int BindSlot(const AnimatorTrack& track);
    const AnimatorState& StateOf(int layer, int state) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, int layer, const LayerState& ls) const;
    void Enter(LayerState& ls, int layer, const AnimatorTransition& t);
    void StepLayer(int layer, double dt);
    /// Evaluates every layer into `_values` and writes them.
    void Write();
    /// Writes `_values` to the slots that have one.
    void Apply();
    /// True when the layer's state gives the same values at every later time of it (no fade).
    bool Steady(int layer) const;
    /// True when every layer is steady in the state it was in at the last evaluation.
    bool StillSteady() const;
    void EvaluateState(int layer, int state, double time, std::vector<float>& out,
                       std::vector<char>& has) const;
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    /// Writes a parameter's value, counting the change in `_paramsVersion`.
    void SetParameter(size_t index, char value);

    AnimatorController* _controller = nullptr;
    float _speed = 1;
    bool _unscaledTime = false;
    bool _keepStateOnDisable = false;

    const AnimatorController* _boundController = nullptr;
    bool _bound = false;
    bool _ready = false;
    std::vector<Slot> _slots;
    std::vector<std::vector<std::vector<int>>> _trackSlots; ///< [layer][state][track] -> slot or -1
    std::vector<LayerState> _layers;
    std::vector<char> _params;   ///< bool values and set triggers, by parameter index
    uint64_t _paramsVersion = 0; ///< counts every change of `_params`
    mutable std::set<std::string, std::less<>> _warned;
    // Scratch buffers of Write (kept to avoid allocating every frame).
    std::vector<float> _values, _src, _dst;
    std::vector<char> _has, _hasSrc, _hasDst;
    // Each layer's state at the last evaluation when every layer was steady then; empty when not.
    std::vector<int> _steadyStates;
};

} // namespace platform
