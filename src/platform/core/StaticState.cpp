/*
 * Collects reset functions in one process-wide list, built on first use so that static
 * initialisers elsewhere can register in any order.
 */
#include "platform/core/StaticState.h"

#include <vector>

namespace platform {

static std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void StaticState::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticState::Register(void (*reset)(void*), void* self) {
    // The entry is never removed, so `self` must outlive later resets.
    Resets().push_back([reset, self] { reset(self); });
}

void StaticState::ResetAll() {
    for (auto& r : Resets())
        r();
}

} // namespace platform
