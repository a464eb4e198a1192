// InputModule: keyboard, pointer (mouse acts as touch), scroll and gamepad state of the frame.
// The window (or a test) feeds raw events at any time; they are queued and applied in OnPoll,
// so "down this frame" and "up this frame" hold for exactly one frame, the one after the feed.
// Register it after the window module so events polled this frame count this frame.
// Keys and the gamepad reach the game through actions (InputBindings): the two movement axes
// come from the four move actions, whose value is the strongest of their bound keys, D-pad
// buttons and stick directions.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/input/GamepadState.h"
#include "platform/input/InputBindings.h"
#include "platform/input/Key.h"
#include "platform/math/Types.h"

#include <array>
#include <vector>

namespace platform {

enum class PointerPhase { Down, Move, Up, Cancel };

/// One pointer (touch or mouse) event; position in screen pixels, origin bottom left.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int id = 0; ///< 0 is the mouse; touches use their own ids
    Vec2 position{0, 0};
};

class InputModule : public EngineModule {
public:
    static constexpr float GamepadDeadZone = 0.15f; ///< radial, of the raw stick
    /// A stick direction counts as a press (for ActionHeld and ActionDown) from here on.
    static constexpr float ActionPressLevel = 0.5f;

    // --- keyboard queries --------------------------------------------------------------------
    bool GetKey(Key key) const { return Flag(_held, key); }
    /// True during the one frame in which the key went down.
    bool GetKeyDown(Key key) const { return Flag(_down, key); }
    /// True during the one frame in which the key went up.
    bool GetKeyUp(Key key) const { return Flag(_up, key); }

    // --- axes ----------------------------------------------------------------------------------
    /// Keyboard and gamepad merged, clamped to the unit disc (a diagonal is not faster).
    Vec2 Axes() const { return _axes; }
    float Horizontal() const { return _axes.x; } ///< -1..1, right positive
    float Vertical() const { return _axes.y; }   ///< -1..1, up/forward positive
    /// The gamepad stick after its dead zone, in the unit disc; zero without a gamepad.
    Vec2 GamepadStick() const { return _stick; }

    // --- actions -------------------------------------------------------------------------------
    InputBindings& Bindings() { return _bindings; }
    const InputBindings& Bindings() const { return _bindings; }
    /// 0..1: the strongest of the action's keys, pad buttons and stick direction this frame.
    float ActionValue(InputAction a) const { return _actionValue[Index(a)]; }
    bool ActionHeld(InputAction a) const { return _actionValue[Index(a)] >= ActionPressLevel; }
    /// True during the one frame in which the action became held.
    bool ActionDown(InputAction a) const { return _actionDown[Index(a)]; }
    /// The first key (in key order) that went down this frame; Key::Unknown when none did.
    Key FirstKeyDown() const;
    const GamepadState& Gamepad() const { return _pad; }

    // --- pointer -------------------------------------------------------------------------------
    bool PointerPressed() const { return _pointerPressed; } ///< mouse button or any touch held
    Vec2 PointerPosition() const { return _pointerPosition; } ///< pixels; last known
    /// Scroll wheel steps of this frame (positive: away from the user).
    float ScrollDelta() const { return _scroll; }
    /// The pointer events applied this frame, in feed order.
    const std::vector<PointerEvent>& FramePointerEvents() const { return _framePointer; }
    /// Called for every pointer event as it is applied in OnPoll (the UI subscribes).
    [[nodiscard]] Subscription SubscribePointer(std::function<void(const PointerEvent&)> handler) {
        return _pointerEvent.Subscribe(std::move(handler));
    }

    // --- feed (window callbacks) -------------------------------------------------------------
    void OnKey(Key key, bool down);
    void OnPointerDown(int id, Vec2 position) { Queue({PointerPhase::Down, id, position}); }
    void OnPointerMove(int id, Vec2 position) { Queue({PointerPhase::Move, id, position}); }
    void OnPointerUp(int id, Vec2 position) { Queue({PointerPhase::Up, id, position}); }
    void OnScroll(float steps) { _pendingScroll += steps; }
    /// Read the gamepad through the window library each poll (the window turns this on once
    /// the library is initialised; headless runs never do).
    void SetGamepadPolling(bool enabled) { _pollGamepad = enabled; }

    // --- feed (tests, autopilot) -------------------------------------------------------------
    void SetKey(Key key, bool down) { OnKey(key, down); }
    void SimulatePointerDown(float x, float y, int id = 0) { OnPointerDown(id, {x, y}); }
    void SimulatePointerMove(float x, float y, int id = 0) { OnPointerMove(id, {x, y}); }
    void SimulatePointerUp(float x, float y, int id = 0) { OnPointerUp(id, {x, y}); }
    /// Overrides the gamepad stick (raw, before the dead zone) until cleared with nullopt-like
    /// ClearSimulatedStick().
    void SimulateGamepadStick(Vec2 raw) {
        _simulatedStick = raw;
        _hasSimulatedStick = true;
    }
    void ClearSimulatedStick() { _hasSimulatedStick = false; }
    /// Replaces the gamepad reading (stick and buttons) from the next poll on, as a recorded
    /// state would; ClearSimulatedGamepad() goes back to the real device.
    void SimulateGamepad(const GamepadState& state) {
        _simulatedPad = state;
        _hasSimulatedPad = true;
    }
    void ClearSimulatedGamepad() { _hasSimulatedPad = false; }
    /// Releases every key and pointer (focus lost), so nothing stays stuck down.
    void ReleaseAll();

    void OnPoll(Engine& engine) override;
    void OnApplicationPause(Engine&, bool paused) override {
        if (paused) ReleaseAll();
    }

private:
    using KeyFlags = std::array<bool, KeyCount>;
    static bool Flag(const KeyFlags& f, Key key) {
        int i = static_cast<int>(key);
        return i > 0 && i < KeyCount && f[static_cast<size_t>(i)];
    }
    struct KeyChange {
        Key key;
        bool down;
    };
    void Queue(const PointerEvent& e) { _pendingPointer.push_back(e); }
    void ApplyPointer(const PointerEvent& e);
    void UpdateActions();
    float BoundValue(const InputBindings::Binding& b) const;
    static size_t Index(InputAction a) { return static_cast<size_t>(a); }

    KeyFlags _held{};
    KeyFlags _down{};
    KeyFlags _up{};
    std::vector<KeyChange> _pendingKeys;
    std::vector<PointerEvent> _pendingPointer;
    std::vector<PointerEvent> _framePointer;
    std::vector<int> _pressedPointers;
    Event<InputModule, const PointerEvent&> _pointerEvent;
    bool _pointerPressed = false;
    Vec2 _pointerPosition{0, 0};
    float _pendingScroll = 0;
    float _scroll = 0;
    bool _pollGamepad = false;
    bool _hasSimulatedStick = false;
    Vec2 _simulatedStick{0, 0};
    bool _hasSimulatedPad = false;
    GamepadState _simulatedPad;
    GamepadState _pad;
    Vec2 _stick{0, 0};
    Vec2 _axes{0, 0};
    InputBindings _bindings;
    std::array<float, InputActionCount> _actionValue{};
    std::array<bool, InputActionCount> _actionDown{};
};

} // namespace platform
