/*
 * Logs a hook's first unbound call, then stays quiet until ClearWarning.
 */
#include "platform/core/Hook.h"

#include "platform/core/Log.h"

namespace platform {

void HookBase::WarnUnboundCall() const {
    if (_warned) return;
    // Mutable, because the const call operator leads here.
    _warned = true;
    Log::Warn("hook", "{} was called with nothing bound; the call is skipped", _name);
}

} // namespace platform
