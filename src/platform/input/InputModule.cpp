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
    if (!(m > deadZone)) return {0, 0};
    float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    return v * (scaled / m);
}

} // namespace

void InputModule::OnKey(Key key, bool down) {
    if (key == Key::Unknown || static_cast<int>(key) >= KeyCount) return;
    _pendingKeys.push_back({key, down});
}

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
    pending.swap(_pendingPointer);
    for (const PointerEvent& e : pending) ApplyPointer(e);

    Vec2 raw{0, 0};
    if (_hasSimulatedStick) {
        raw = _simulatedStick;
    } else if (_pollGamepad) {
        PollWindowGamepadStick(raw);
    }
    _stick = ApplyDeadZone(raw, GamepadDeadZone);
    UpdateAxes();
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
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        if (!isPressed) return; // a release without press carries no meaning
        _pressedPointers.erase(it);
        break;
    }
    _pointerPosition = e.position;
    _pointerPressed = !_pressedPointers.empty();
    _framePointer.push_back(e);
    _pointerEvent.Raise(e);
}

void InputModule::UpdateAxes() {
    auto held = [this](Key a, Key b) { return GetKey(a) || GetKey(b); };
    Vec2 keys{0, 0};
    keys.x = (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    keys.y = (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f);
    Vec2 sum = keys + _stick;
    float m = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    _axes = m > 1.0f ? sum / m : sum;
}

} // namespace platform
