// SoundLibrary: the game's clips by sound name. A clip is synthesised from the recipe
// content/sounds/NAME.json the first time it is asked for (or all at once by LoadAll at start)
// and kept for the rest of the run. Tests and tools may add ready-made clips under any name.
// Where nothing is heard the library can keep lengths only (SetKeepSamples(false)): a recipe is
// then read but not rendered, which spares the run the memory of every synthesised sound.
// A long clip (music) is not rendered on request: Get returns it pending, and Advance, called
// every frame by the audio system, renders it piece by piece within a time budget, so neither
// the start nor any frame waits for it.
#pragma once

#include "platform/audio/Synthesizer.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

class SoundLibrary {
public:
    /// Clips longer than this many samples are made across frames (one second).
    static constexpr size_t LongClipSamples = 44100;
    /// Default wall time Advance may spend in one frame, milliseconds.
    static constexpr double FrameBudgetMs = 1.0;

    /// The clip named `name`; synthesised on first use. Null (with the content error logged once)
    /// when there is no such recipe or it is broken.
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    /// Adds or replaces a clip under its own name.
    void Add(std::shared_ptr<const AudioClip> clip);
    /// Synthesises every recipe in content/sounds; returns one line per broken recipe.
    std::vector<std::string> LoadAll();
    /// Names of the recipes found in content/sounds, sorted.
    static std::vector<std::string> RecipeNames();
    /// Reads and synthesises one recipe file; null with `error` set on failure. Without
    /// `keepSamples` the clip has the rendered length but no samples.
    static std::shared_ptr<const AudioClip> Synthesize(const std::string& name, std::string& error,
                                                       bool keepSamples = true);

    /// Renders pieces of pending clips until about `budgetMs` of wall time is spent; a finished
    /// clip is complete at once. Returns true while clips remain pending.
    bool Advance(double budgetMs = FrameBudgetMs);
    /// Finishes every pending clip now.
    void FinishPending();
    size_t PendingCount() const { return _pending.size(); }

    /// Whether clips made from now on keep their samples (default true).
    void SetKeepSamples(bool keep) { _keepSamples = keep; }
    bool KeepsSamples() const { return _keepSamples; }

private:
    struct PendingClip {
        std::shared_ptr<AudioClip> clip;
        Synthesizer::Job job;
    };
    /// Reads a recipe; null with `error` set on failure.
    static std::optional<SoundRecipe> Read(const std::string& name, std::string& error);
    /// Steps the front pending clip once; completes it when it is done.
    void StepFront();

    bool _keepSamples = true;
    std::vector<PendingClip> _pending; // in request order; the front one renders first
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
    std::map<std::string, std::string, std::less<>> _failed; // name -> error line
};

} // namespace platform
