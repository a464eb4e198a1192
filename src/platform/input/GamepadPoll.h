// The window library's side of input: translating its key codes and reading the first
// connected gamepad's left stick. Kept in one place so the rest of input/ never touches the
// window library, and so headless runs (no window, library not initialised) skip it.
#pragma once

#include "platform/input/Key.h"
#include "platform/math/Types.h"

namespace platform {

/// Our key for a window-library key code; Key::Unknown for keys we do not track.
Key KeyFromWindowCode(int code);

/// Reads the left stick of the first connected gamepad into `stick` (raw -1..1, y up).
/// Returns false (leaving `stick` alone) when no gamepad is connected. Must only be called
/// after the window library has been initialised.
bool PollWindowGamepadStick(Vec2& stick);

} // namespace platform
