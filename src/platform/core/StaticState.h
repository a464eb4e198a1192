// The one reset point for process-wide state: static wallets, static events and Instance slots
// register a reset function here; tests (and a fresh game start) call ResetAll().
#pragma once

#include <functional>

namespace platform {

class StaticState {
public:
    /// Registers a reset function; call from a static initialiser or a constructor of static state.
    static void Register(std::function<void()> reset);
    /// Runs every registered reset function, in registration order.
    static void ResetAll();
};

} // namespace platform
