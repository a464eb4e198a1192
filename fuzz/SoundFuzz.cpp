// Fuzz target: a sound recipe's text parsed, and a parsed recipe of up to a second rendered, so
// the synthesiser meets every combination of voices, envelopes, filters and echo the parser lets
// through.
#include "FuzzContent.h"

#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synthesizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto recipe =
        platform::SoundRecipe::Parse(fuzzing::Text(data, size), "content/sounds/fuzz.json", error);
    if (recipe && recipe->duration <= 1.0f) (void)platform::Synthesizer::Render(*recipe);
    return 0;
}
