// Fuzz target: a scene file's text built against the shipped templates and assets. A build ends
// in objects or a content error; either way everything built is rolled back.
#include "FuzzContent.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ObjectBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Shipped& shipped = fuzzing::Shipped::Get();
    platform::ObjectBuilder builder(shipped.engine, shipped.database);
    try {
        builder.BuildScene(
            platform::detail::ParseContent(fuzzing::Text(data, size), "content/scenes/fuzz.json"),
            "content/scenes/fuzz.json");
        builder.ResolveRefs();
    } catch (const platform::detail::ContentFailure&) {
    }
    builder.Rollback();
    return 0;
}
