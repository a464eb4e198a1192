/*
 * Turns queued key, pointer and scroll events and a gamepad reading into the input state of one
 * frame. The feed methods only append to the pending members; OnPoll then applies keys, scroll,
 * pointers and gamepad, and finally derives the actions and axes from the result. Pointer handlers
 * run inside OnPoll before that last step, so they see the new key state but the previous frame's
 * action values.
 */
#include "platform/input/InputModule.h"

#include "platform/input/GamepadPoll.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Applies a radial dead zone and rescales so output starts at 0 just past it and reaches 1 at
// the rim; anything beyond the unit disc is clamped onto it.
Vec2 ApplyDeadZone(Vec2 v, float deadZone) {
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    // Written as a negation so that a NaN length also gives zero; it keeps a centred stick from
    // dividing by zero below as well.
    if (!(m > deadZone)) return {0, 0};
    // With a dead zone of 0.15, a length of 0.575 becomes 0.425 / 0.85 = 0.5.
    float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    return v * (scaled / m);
}

} // namespace

void InputModule::OnKey(Key key, bool down) {
    if (key == Key::Unknown || static_cast<int>(key) >= KeyCount) return;
    _pendingKeys.push_back({key, down});
}

// Goes through the queues, so the releases show up in the next poll as ordinary key-up flags and
// Cancel events. Calling it twice before that poll does no harm, since a second release finds
// nothing held.
void InputModule::ReleaseAll() {
    for (int i = 1; i < KeyCount; ++i)
        if (_held[static_cast<size_t>(i)]) _pendingKeys.push_back({static_cast<Key>(i), false});
    for (int id : _pressedPointers) Queue({PointerPhase::Cancel, id, _pointerPosition});
}

void InputModule::OnPoll(Engine&) {
    _down.fill(false);
    _up.fill(false);
    for (const KeyChange& c : _pendingKeys) {
        auto i = static_cast<size_t>(c.key);
        // The flag marks the change, not the event, so a repeated down for a held key sets
        // nothing. A down and an up in the same batch set both flags and leave the key not held.
        if (c.down && !_held[i]) _down[i] = true;
        if (!c.down && _held[i]) _up[i] = true;
        _held[i] = c.down;
    }
    _pendingKeys.clear();

    _scroll = _pendingScroll;
    _pendingScroll = 0;

    _framePointer.clear();
    // Handlers may feed new events while we deliver; those wait for the next poll.
    std::vector<PointerEvent> pending;
    // Swapping also keeps the loop valid: a handler that queues an event would otherwise grow the
    // vector being walked.
    pending.swap(_pendingPointer);
    for (const PointerEvent& e : pending) ApplyPointer(e);

    if (_hasSimulatedPad) {
        _pad = _simulatedPad;
    } else {
        // PollWindowGamepad leaves its argument alone when it finds nothing, so without this reset
        // the buttons of an unplugged pad would stay pressed.
        _pad = {};
        if (_pollGamepad) PollWindowGamepad(_pad);
    }
    if (_hasSimulatedStick) _pad.stick = _simulatedStick;
    _stick = ApplyDeadZone(_pad.stick, GamepadDeadZone);
    // Comes last because it reads the key flags, _pad and _stick set above.
    UpdateActions();
}

Key InputModule::FirstKeyDown() const {
    for (int i = 1; i < KeyCount; ++i)
        if (_down[static_cast<size_t>(i)]) return static_cast<Key>(i);
    return Key::Unknown;
}

void InputModule::ApplyPointer(const PointerEvent& e) {
    auto it = std::find(_pressedPointers.begin(), _pressedPointers.end(), e.id);
    bool isPressed = it != _pressedPointers.end();
    switch (e.phase) {
    case PointerPhase::Down:
        if (isPressed) return; // a repeated press without release: keep the first
        _pressedPointers.push_back(e.id);
        break;
    case PointerPhase::Move:
        // Moves pass without a press, which lets a hovering mouse update the position.
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        if (!isPressed) return; // a release without press carries no meaning
        _pressedPointers.erase(it);
        break;
    }
    // The state is updated before Raise, so a handler that queries the module sees this event
    // applied. With several touches the position is that of the latest event, and _pointerPressed
    // holds until the last one lifts.
    _pointerPosition = e.position;
    _pointerPressed = !_pressedPointers.empty();
    _framePointer.push_back(e);
    _pointerEvent.Raise(e);
}

float InputModule::BoundValue(const InputBindings::Binding& b) const {
    float v = 0;
    // A key tapped within one frame (down and up together) still presses its action once.
    for (Key k : b.keys)
        if (GetKey(k) || GetKeyDown(k)) v = 1;
    // Starting from 0 drops the opposite direction: a stick y of -0.6 gives StickUp 0 and
    // StickDown 0.6.
    for (PadControl c : b.pad) {
        switch (c) {
        case PadControl::StickUp:
            v = std::max(v, _stick.y);
            break;
        case PadControl::StickDown:
            v = std::max(v, -_stick.y);
            break;
        case PadControl::StickLeft:
            v = std::max(v, -_stick.x);
            break;
        case PadControl::StickRight:
            v = std::max(v, _stick.x);
            break;
        default:
            if (_pad.Pressed(c)) v = 1;
            break;
        }
    }
    return v;
}

void InputModule::UpdateActions() {
    for (int a = 0; a < InputActionCount; ++a) {
        auto i = static_cast<size_t>(a);
        // Must be read before the value is overwritten. Pressing a second key of an action that is
        // already held therefore gives no new ActionDown.
        const bool wasHeld = _actionValue[i] >= ActionPressLevel;
        _actionValue[i] = BoundValue(_bindings.Of(static_cast<InputAction>(a)));
        _actionDown[i] = !wasHeld && _actionValue[i] >= ActionPressLevel;
    }
    auto value = [this](InputAction a) { return _actionValue[Index(a)]; };
    Vec2 sum{value(InputAction::MoveRight) - value(InputAction::MoveLeft),
             value(InputAction::MoveUp) - value(InputAction::MoveDown)};
    float m = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    // Up and right together give (1, 1), length 1.41, scaled to about (0.71, 0.71); shorter
    // vectors keep their length, so a half-pushed stick stays slow. Opposite actions of equal
    // value cancel out.
    _axes = m > 1.0f ? sum / m : sum;
}

} // namespace platform
