// GlfwKeys: translation of the window library's key codes to the engine's own Key codes.
#pragma once

#include "platform/input/Key.h"

namespace platform {

/// The engine key of a GLFW_KEY_* code; Key::Unknown for keys the engine does not name.
Key KeyFromGlfw(int glfwKey);

} // namespace platform
