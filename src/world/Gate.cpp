/*
 * Keeps a barrier closed, with a sign that reacts to the ship's distance, until Open is called.
 * Opening sets a flag that ends the distance checks for good, then drives sign, sound, animation,
 * actions and listeners in that order. Enabling an already open gate goes through the same path in
 * its forced form.
 */
#include "world/Gate.h"

#include "feedback/FeedbackSingleSO.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"

namespace game {

void Gate::Bind(platform::FieldBuilder<Gate>& b) {
    b.Field("_minDistance", &Gate::_minDistance)
        .Field("_text", &Gate::_text)
        .Field("_feedback", &Gate::_feedback)
        .Field("_opened", &Gate::_opened);
}

std::string Gate::SignText(int level) {
    return "Level " + std::to_string(level) + " required!";
}

void Gate::OnEnable() {
    if (_active) {
        // A forced open also runs the actions and raises the event again, so both must tolerate
        // repeats.
        Open(true);
        return;
    }
    // The sign starts hidden.
    if (platform::Animator* sign = _text.Get()) sign->Play("Inactive", 0, 1);
}

void Gate::OnUpdate() {
    if (_active) return;
    _textTimer += GetTime().DeltaTime();
    if (_textTimer < TextInterval) return;
    // The remainder is dropped: with frames of 0.04 s the check falls on every third frame, at
    // 0.12 s.
    _textTimer = 0;
    PlayerController* ship = PlayerController::Instance();
    if (!ship) return;
    _textActive = platform::math::Distance(GetTransform().Position(),
                                           ship->GetTransform().Position()) <= _minDistance;
    if (platform::Animator* sign = _text.Get()) sign->SetBool("Active", _textActive);
}

void Gate::Open(bool force) {
    _active = true;
    _textActive = false;
    // Has to happen here, because OnUpdate no longer touches the sign once the gate is active.
    if (platform::Animator* sign = _text.Get()) sign->SetBool("Active", false);
    if (!force && _feedback) _feedback->Play(&GetTransform());
    if (auto* animator = GetComponent<platform::Animator>()) {
        if (force)
            animator->Play("Open", 0, 1);
        else
            animator->SetTrigger("Open");
    }
    GateAction::InvokeAll(_opened);
    Opened.Raise();
}

void Gate::SetLevel(int level) {
    _level = level;
    platform::Animator* sign = _text.Get();
    if (!sign) return;
    if (auto* label = sign->GetComponentInChildren<platform::Text>(true))
        label->SetText(SignText(level));
}

} // namespace game
