// AnimatorController: the data of an animator, authored in content/animators/NAME.json and
// shared by every Animator that names it ({"asset": "animators/NAME"}); like any asset it may
// also be written below content/assets as {"type": "AnimatorController", "fields": {...}}. It declares bool and
// trigger parameters and one or more layers; each layer has named states and transitions
// between them. A state plays for its length (the `length` given, or its last key's time),
// once or looping, and its tracks tween properties of objects below the animator:
//   Active        the object's own active flag (a step: the last key at or before the time,
//                 active when >= 0.5)
//   Scale         local scale, the same value on every axis; ScaleX/ScaleY/ScaleZ one axis
//   Alpha         the colour alpha of a Graphic (`component` names its type, else the first)
//   Field         a registered float field of a component: `component` is its content type
//                 name, `field` the field ("ShipSwitch", "_scale")
// A track's `target` is a path of child names from the animator's object ("" is the object).
// A transition leaves `from` (a state, or "Any" for every state) for `to` when all its
// conditions hold (a bool parameter equals `value`; a trigger is set, and is consumed by the
// transition) and, with an `exitTime` (normalized, >= 0), once the state has played that far;
// it cross-fades over `duration` seconds and enters `to` at `offset` (normalized).
//
// {"parameters": [{"name": "Open", "type": "Bool"}, {"name": "Pulse", "type": "Trigger"}],
//  "layers": [{"name": "Base", "defaultState": "Hidden",
//    "states": [{"name": "Hidden", "tracks": [{"target": "Window", "property": "Scale",
//                                              "curve": [[0, 0]]}]}, ...],
//    "transitions": [{"from": "Hidden", "to": "Opening", "duration": 0,
//                     "conditions": [{"parameter": "Open"}]}, ...]}]}
//
// Everything that must fit together (state and parameter names, component types and float
// fields, a condition or exit time on every transition) is checked when the content loads.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "platform/math/Curve.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorParameterType { Bool, Trigger };
inline auto EnumNames(AnimatorParameterType) {
    return std::array<std::pair<const char*, AnimatorParameterType>, 2>{
        {{"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}}};
}

enum class AnimatorProperty { Active, Scale, ScaleX, ScaleY, ScaleZ, Alpha, Field };
inline auto EnumNames(AnimatorProperty) {
    return std::array<std::pair<const char*, AnimatorProperty>, 7>{
        {{"Active", AnimatorProperty::Active},
         {"Scale", AnimatorProperty::Scale},
         {"ScaleX", AnimatorProperty::ScaleX},
         {"ScaleY", AnimatorProperty::ScaleY},
         {"ScaleZ", AnimatorProperty::ScaleZ},
         {"Alpha", AnimatorProperty::Alpha},
         {"Field", AnimatorProperty::Field}}};
}

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false; // bools only
    static void Bind(FieldBuilder<AnimatorParameter>& b) {
        b.Field("name", &AnimatorParameter::name);
        b.Field("type", &AnimatorParameter::type);
        b.Field("default", &AnimatorParameter::defaultValue);
    }
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;       // the bool's required value; triggers take only true
    int parameterIndex = -1; // resolved on load
    static void Bind(FieldBuilder<AnimatorCondition>& b) {
        b.Field("parameter", &AnimatorCondition::parameter);
        b.Field("value", &AnimatorCondition::value);
    }
};

struct AnimatorTransition {
    static constexpr const char* AnyState = "Any";
    std::string from; // a state name or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;              // normalized time of `from`; negative: none
    float duration = 0;               // seconds of cross-fade
    float offset = 0;                 // normalized time `to` starts at
    bool canTransitionToSelf = false; // "Any" transitions only: may restart the current state
    int fromIndex = -1;               // resolved on load; -1 for "Any"
    int toIndex = -1;                 // resolved on load
    bool HasExitTime() const { return exitTime >= 0; }
    static void Bind(FieldBuilder<AnimatorTransition>& b) {
        b.Field("from", &AnimatorTransition::from);
        b.Field("to", &AnimatorTransition::to);
        b.Field("conditions", &AnimatorTransition::conditions);
        b.Field("exitTime", &AnimatorTransition::exitTime);
        b.Field("duration", &AnimatorTransition::duration);
        b.Field("offset", &AnimatorTransition::offset);
        b.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    }
};

struct AnimatorTrack {
    std::string target; // child path from the animator's object; "" is the object itself
    AnimatorProperty property = AnimatorProperty::Scale;
    std::string component; // content type name (Alpha: optional, Field: required)
    std::string field;     // Field only: the registered float field
    Curve curve;           // value by seconds into the state
    static void Bind(FieldBuilder<AnimatorTrack>& b) {
        b.Field("target", &AnimatorTrack::target);
        b.Field("property", &AnimatorTrack::property);
        b.Field("component", &AnimatorTrack::component);
        b.Field("field", &AnimatorTrack::field);
        b.Field("curve", &AnimatorTrack::curve);
    }
    /// The value at `time` seconds: the curve, or for Active the step value (1 or 0).
    float Evaluate(float time) const;
};

struct AnimatorState {
    std::string name;
    bool loop = false;
    float speed = 1;  // multiplies the animator's own speed
    float length = 0; // seconds; 0: the last key time of its tracks
    std::vector<AnimatorTrack> tracks;
    float resolvedLength = 0; // set on load
    static void Bind(FieldBuilder<AnimatorState>& b) {
        b.Field("name", &AnimatorState::name);
        b.Field("loop", &AnimatorState::loop);
        b.Field("speed", &AnimatorState::speed);
        b.Field("length", &AnimatorState::length);
        b.Field("tracks", &AnimatorState::tracks);
    }
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultIndex = 0; // resolved on load
    static void Bind(FieldBuilder<AnimatorLayer>& b) {
        b.Field("name", &AnimatorLayer::name);
        b.Field("defaultState", &AnimatorLayer::defaultState);
        b.Field("states", &AnimatorLayer::states);
        b.Field("transitions", &AnimatorLayer::transitions);
    }
    /// Index of a state by name; -1 when the layer has none of that name.
    int StateIndex(std::string_view name) const;
};

class AnimatorController : public Asset {
public:
    static void Bind(FieldBuilder<AnimatorController>& b) {
        b.Field("parameters", &AnimatorController::_parameters);
        b.Field("layers", &AnimatorController::_layers);
    }

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    /// Index of a parameter by name; -1 when undeclared.
    int ParameterIndex(std::string_view name) const;

    /// Checks that everything fits together and resolves names to indices. OnLoaded calls it
    /// and stops loading on a problem; code that builds a controller by hand calls it itself.
    /// Returns an empty string when fine, else "path: problem".
    std::string Resolve();
    /// True once Resolve() has succeeded (after loading, for every controller from content).
    bool IsResolved() const { return _resolved; }
    void OnLoaded() override;

    // For controllers made in code (tests).
    void SetParameters(std::vector<AnimatorParameter> p) {
        _parameters = std::move(p);
        _resolved = false;
    }
    void SetLayers(std::vector<AnimatorLayer> l) {
        _layers = std::move(l);
        _resolved = false;
    }

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
    bool _resolved = false;
};

} // namespace platform
