// Gate: a barrier in the world that opens when the player reaches its world level (the level
// controller opens it: forced at scene start, with its presentation at a level-up) or when the
// tutorial or a development key opens it. While closed it shows its sign "Level {0} required!"
// whenever the ship is within `_minDistance`; the distance is checked ten times a second. Opening
// hides the sign, plays the opening sound and the gate's own opening animation (trigger "Open",
// or with `force` its state "Open" at its end, without sound) and runs the `_opened` actions.
// The open state is not stored: the level controller re-derives it at every scene start, and a
// gate re-applies its open pose whenever it is enabled again.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "world/GateAction.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
}

namespace game {

class FeedbackSingleSO;

class Gate : public platform::Component {
public:
    static constexpr float TextInterval = 0.1f; // seconds between distance checks

    static void Bind(platform::FieldBuilder<Gate>& b);

    /// The sign's words for a level.
    static std::string SignText(int level);

    /// Opens the gate; `force` skips the sound and jumps the opening animation to its end.
    void Open(bool force);
    /// Writes "Level {0} required!" with `level` into the sign's text label.
    void SetLevel(int level);

    /// The gate is open.
    bool Active() const { return _active; }
    bool IsOpen() const { return _active; }
    /// The level last written on the sign (0 before any).
    int RequiredLevel() const { return _level; }
    /// The sign's animator (null when the gate has none).
    platform::Animator* AnimatorText() const { return _text.Get(); }
    /// Whether the sign is requested now.
    bool TextActive() const { return _textActive; }

    /// Raised after the `_opened` actions, every time the gate opens (code-side listeners).
    platform::Event<Gate> Opened;

    void OnEnable() override;
    void OnUpdate() override;

private:
    // editor-authored
    float _minDistance = 10;                       // world units at which the closed sign shows
    platform::ObjectRef<platform::Animator> _text; // the sign: bool "Active", state "Inactive"
    FeedbackSingleSO* _feedback = nullptr;         // played when opened with presentation
    std::vector<GateAction> _opened;               // run every time the gate opens

    // run-time
    bool _active = false;
    bool _textActive = false;
    float _textTimer = 0; // seconds since the last distance check
    int _level = 0;
};

} // namespace game
