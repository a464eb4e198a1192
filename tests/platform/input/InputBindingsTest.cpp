/*
 * Checks that rebinding a key swaps it with its former owner, and that keys and simulated gamepad
 * states come out as the same actions and axes. The first test uses a bare InputBindings without
 * an engine. The others feed input through SetKey or SimulateGamepad, run a frame, and only then
 * read the axes and actions. Down results last for one frame while held results last as long as
 * the control does, so the order of feeding and framing matters.
 */
#include "platform/input/InputBindings.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Slot = InputBindings::Slot;

// The expected keys lean on the default bindings, such as W and Up for MoveUp. Rebind returns the
// slot that received the displaced key, or nullopt when nothing was swapped: giving S to MoveUp
// slot 0 sends W to MoveDown slot 0 and returns that slot.
TEST(InputBindings, RebindingAKeyInUseSwapsItSoNoActionLosesItsKey) {
    const struct {
        const char* name;
        Slot slot;
        Key key;
        std::optional<Slot> swapped;
        // Lists just the slots that a row is about, not the whole table.
        std::vector<std::pair<Slot, Key>> after;
    } cases[] = {
        {"free key",
         {InputAction::MoveUp, 0},
         Key::I,
         std::nullopt,
         {{{InputAction::MoveUp, 0}, Key::I}, {{InputAction::MoveUp, 1}, Key::Up}}},
        {"key of another action",
         {InputAction::MoveUp, 0},
         Key::S,
         Slot{InputAction::MoveDown, 0},
         {{{InputAction::MoveUp, 0}, Key::S}, {{InputAction::MoveDown, 0}, Key::W}}},
        {"key of the other slot",
         {InputAction::MoveLeft, 0},
         Key::Left,
         Slot{InputAction::MoveLeft, 1},
         {{{InputAction::MoveLeft, 0}, Key::Left}, {{InputAction::MoveLeft, 1}, Key::A}}},
        {"into an empty slot",
         {InputAction::Pause, 1},
         Key::M,
         Slot{InputAction::Map, 0},
         {{{InputAction::Pause, 1}, Key::M}, {{InputAction::Map, 0}, Key::Unknown}}},
        {"its own key",
         {InputAction::MoveRight, 0},
         Key::D,
         std::nullopt,
         {{{InputAction::MoveRight, 0}, Key::D}}},
        {"unknown key",
         {InputAction::MoveRight, 0},
         Key::Unknown,
         std::nullopt,
         {{{InputAction::MoveRight, 0}, Key::D}}},
        {"slot out of range",
         {InputAction::MoveRight, 2},
         Key::I,
         std::nullopt,
         {{{InputAction::MoveRight, 0}, Key::D}, {{InputAction::MoveRight, 1}, Key::Right}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputBindings b;
        EXPECT_EQ(b.Rebind(c.slot, c.key), c.swapped);
        for (const auto& [slot, key] : c.after)
            EXPECT_EQ(b.KeyAt(slot), key);
        // The same object is reset after the rebind, so the reset has to undo the swap itself;
        // these three slots are among those the rows change.
        b.ResetToDefaults();
        EXPECT_EQ(b.KeyAt({InputAction::MoveUp, 0}), Key::W);
        EXPECT_EQ(b.KeyAt({InputAction::MoveDown, 0}), Key::S);
        EXPECT_EQ(b.KeyAt({InputAction::Map, 0}), Key::M);
    }
}

class InputActionsTest : public ::testing::Test {
public:
    Engine engine;
    // Initialised by calling into engine, so engine must stay declared above it.
    InputModule& input = engine.AddModule<InputModule>();
    void Frame() { engine.Frame(1.0f / 60); }
};

TEST_F(InputActionsTest, ReboundKeysMoveTheAxesAndTheOldKeyNoLonger) {
    input.Bindings().Rebind({InputAction::MoveUp, 0}, Key::I);
    input.SetKey(Key::W, true);
    Frame();
    EXPECT_EQ(input.Axes(), Vec2(0, 0));
    input.SetKey(Key::W, false);
    input.SetKey(Key::I, true);
    Frame();
    EXPECT_EQ(input.Axes(), Vec2(0, 1));
}

// Recorded gamepad states, one per frame, with what the actions show on that frame.
TEST_F(InputActionsTest, RecordedGamepadStatesDriveTheSameActionsAsKeys) {
    auto pad = [](Vec2 stick, std::vector<PadControl> held = {}) {
        GamepadState s;
        s.connected = true;
        s.stick = stick;
        for (PadControl c : held)
            s.SetPressed(c, true);
        return s;
    };
    const struct {
        const char* name;
        GamepadState state;
        Vec2 axes;
        // pauseDown is expected on the frame of the press alone, mapHeld on each frame the control
        // is held.
        bool pauseDown, mapHeld;
    } frames[] = {
        {"idle", pad({0, 0}), {0, 0}, false, false},
        {"stick in the dead zone", pad({0.1f, 0.05f}), {0, 0}, false, false},
        {"stick full right", pad({1, 0}), {1, 0}, false, false},
        {"stick half up", pad({0, 0.575f}), {0, 0.5f}, false, false},
        {"d-pad left", pad({0, 0}, {PadControl::DpadLeft}), {-1, 0}, false, false},
        {"d-pad up and stick up", pad({0, 1}, {PadControl::DpadUp}), {0, 1}, false, false},
        {"start pressed", pad({0, 0}, {PadControl::Start}), {0, 0}, true, false},
        {"start still held", pad({0, 0}, {PadControl::Start}), {0, 0}, false, false},
        {"back held", pad({0, 0}, {PadControl::Back}), {0, 0}, false, true},
        {"disconnected", GamepadState{}, {0, 0}, false, false},
    };
    // The rows run in sequence on one module, so their order is part of the test: "start still
    // held" expects no press because the row before it already pressed Start.
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        input.SimulateGamepad(f.state);
        Frame();
        // The rows fit a linear rescale beyond a dead zone of 0.15: (0.575 - 0.15) / 0.85 = 0.5,
        // and a full stick stays 1. The tolerance absorbs the rounding of that division.
        EXPECT_NEAR(input.Axes().x, f.axes.x, 1e-4);
        EXPECT_NEAR(input.Axes().y, f.axes.y, 1e-4);
        EXPECT_EQ(input.ActionDown(InputAction::Pause), f.pauseDown);
        EXPECT_EQ(input.ActionHeld(InputAction::Map), f.mapHeld);
    }
}

TEST_F(InputActionsTest, GamepadControlsFollowTheirBindings) {
    // Map moved from Back to the A button: Back does nothing for it any more.
    input.Bindings().SetDefault(InputAction::Map, {{Key::M, Key::Unknown}, {PadControl::A}});
    GamepadState s;
    s.connected = true;
    s.SetPressed(PadControl::Back, true);
    input.SimulateGamepad(s);
    Frame();
    EXPECT_FALSE(input.ActionHeld(InputAction::Map));
    // Back stays pressed in this state, yet A still counts as a fresh press, so the held Back was
    // not taken for Map.
    s.SetPressed(PadControl::A, true);
    input.SimulateGamepad(s);
    Frame();
    EXPECT_TRUE(input.ActionDown(InputAction::Map));
}

TEST_F(InputActionsTest, AKeyTappedWithinOneFramePressesItsActionOnce) {
    // Press and release both arrive before the frame, so looking at the key's final state alone
    // would miss the tap.
    input.SetKey(Key::Escape, true);
    input.SetKey(Key::Escape, false);
    Frame();
    EXPECT_TRUE(input.ActionDown(InputAction::Pause));
    EXPECT_EQ(input.FirstKeyDown(), Key::Escape);
    Frame();
    EXPECT_FALSE(input.ActionDown(InputAction::Pause));
    EXPECT_EQ(input.FirstKeyDown(), Key::Unknown);
}

} // namespace
