// Synthesizer: renders a SoundRecipe into mono 16-bit samples at 44.1 kHz. Voices are rendered
// with band-limited oscillators, enveloped, filtered and mixed; the echo is applied to the mix;
// the result is scaled to the recipe's peak gain (so no sample reaches full scale) and the edges
// of one-shot clips are faded over a few milliseconds so a clip never starts or stops with a
// click. Loop recipes wrap every tail (releases, echoes, filter state) round to the start, hold
// their steady tones at the sustain level all round and snap them to whole cycles, and are not
// edge-faded, so the loop seam is smooth. Samples are worked in single precision. A Job renders
// the same samples in bounded pieces, so a long clip (a music loop) can be made across frames.
#pragma once

#include "platform/audio/SoundRecipe.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Synthesizer {
public:
    static constexpr float EdgeFadeSeconds = 0.003f; ///< fade at both ends of every one-shot clip
    /// Samples of work in one piece of a Job (about a millisecond or less).
    static constexpr size_t PieceSamples = 4096;

    /// One recipe's render, a piece per Step; the result equals Render's.
    class Job {
    public:
        explicit Job(const SoundRecipe& recipe);
        ~Job();
        Job(Job&&) noexcept;
        Job& operator=(Job&&) noexcept;
        /// Does one piece; false when there was nothing left to do (the samples are ready).
        bool Step();
        bool Done() const;
        /// The finished samples (once Done); the job keeps none afterwards.
        std::vector<int16_t> TakeSamples();

    private:
        struct State;
        std::unique_ptr<State> _state;
    };

    static std::vector<int16_t> Render(const SoundRecipe& recipe);
    /// How many samples Render gives for the recipe, without rendering.
    static size_t SampleCount(const SoundRecipe& recipe);
};

} // namespace platform
