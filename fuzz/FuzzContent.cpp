/*
 * Loads the shipped content on the first call to Get and hands later calls the same object.
 */
#include "FuzzContent.h"
#include "platform/content/TypeRegistry.h"

#include "game/GameTypes.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

Shipped::Shipped() : engine(1), database(LODESTAR_CONTENT_DIR) {
    platform::Log::SetQuiet(true);
    if (auto status = database.LoadAll(); !status) {
        std::fprintf(stderr, "shipped content does not load: %s\n",
                     status.Error().Message().c_str());
        std::abort();
    }
}

Shipped& Shipped::Get() {
    // Types are registered before the constructor runs, because it already loads the content. The
    // object is never deleted.
    static Shipped* shipped = [] {
        platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
        return new Shipped();
    }();
    return *shipped;
}

} // namespace fuzzing
