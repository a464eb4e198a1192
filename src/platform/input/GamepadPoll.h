// The window library's side of input: translating its key codes and reading the first
// connected gamepad's left stick and buttons. Kept in one place so the rest of input/ never touches
// the window library, and so headless runs (no window, library not initialised) skip it.
#pragma once

#include "platform/input/GamepadState.h"
#include "platform/input/Key.h"
#include "platform/math/Types.h"

namespace platform {

/// Our key for a window-library key code; Key::Unknown for keys we do not track.
Key KeyFromWindowCode(int code);

/// Reads the first connected gamepad into `state` (stick raw -1..1, y up; buttons where the
/// library knows the pad's layout). Returns false (leaving `state` alone) when no gamepad is
/// connected. Must only be called after the window library has been initialised.
bool PollWindowGamepad(GamepadState& state);

} // namespace platform
