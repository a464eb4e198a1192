// The one reset point for process-wide state: static wallets, static events and Instance slots
// register a reset function here; tests (and a fresh game start) call ResetAll().
#pragma once

#include <functional>

namespace platform {

class StaticState {
public:
    /// Registers a reset function; call from a static initialiser or a constructor of static state.
    static void Register(std::function<void()> reset);
    /// Registers `reset(self)`. For class templates: a capture-free function costs each
    /// instantiation far less to compile than a std::function of its own lambda.
    static void Register(void (*reset)(void*), void* self);
    /// Runs every registered reset function, in registration order.
    static void ResetAll();
};

} // namespace platform
