// Fuzz target: a template file's text checked the way start-up checks every template (built
// once, references resolved, the copy destroyed), among the shipped templates and assets.
#include "FuzzContent.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Shipped& shipped = fuzzing::Shipped::Get();
    const std::string file = "content/prefabs/fuzz.json";
    platform::Json root;
    try {
        root = platform::detail::ParseContent(fuzzing::Text(data, size), file);
    } catch (const platform::detail::ContentFailure&) {
        return 0;
    }
    platform::Template tpl("fuzz", file, std::move(root), shipped.database);
    (void)platform::ObjectBuilder::CheckTemplate(shipped.engine, tpl);
    return 0;
}
