// The tests of plain classes (wallets, settings, panels built by hand) run without an engine
// store; the test program lets them share the in-memory one, which the game itself never gets.
#include "platform/store/KeyValueStore.h"

namespace {

[[maybe_unused]] const bool allowed = (platform::AllowMemoryStoreFallback(), true);

} // namespace
