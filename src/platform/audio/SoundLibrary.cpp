/*
 * Builds clips from recipe files and remembers the outcome under each name, failures included. Get
 * answers from that memory first; otherwise it reads the recipe and either renders it on the spot
 * or, for a long clip, queues a Synthesizer job and hands out a clip that is still empty. Advance
 * and FinishPending drain the queue through StepFront, which fills the very clip object callers
 * already hold. LoadAll renders every recipe directly, without the queue.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synthesizer.h"
#include "platform/content/ContentRoot.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace platform {

std::shared_ptr<const AudioClip> SoundLibrary::Get(const std::string& name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    // A failed name is not read again, so its error is logged once here; Add lifts the mark.
    if (_failed.contains(name)) return nullptr;
    std::string error;
    std::shared_ptr<const AudioClip> clip;
    // Only a clip that keeps samples can be pending, since a length needs no rendering. A recipe
    // of exactly 44100 samples is still rendered at once; 44101 goes to the queue.
    if (auto recipe = Read(name, error);
        recipe && _keepSamples && Synthesizer::SampleCount(*recipe) > LongClipSamples) {
        auto pending = std::make_shared<AudioClip>(name, Synthesizer::SampleCount(*recipe),
                                                   recipe->loop, true);
        // The queue keeps a non-const pointer because Complete changes the clip; _clips and the
        // caller share the same object as const.
        _pending.push_back({pending, Synthesizer::Job(*recipe)});
        clip = pending;
    } else if (recipe) {
        clip = _keepSamples
                   ? std::make_shared<AudioClip>(name, Synthesizer::Render(*recipe), recipe->loop)
                   : std::make_shared<AudioClip>(name, Synthesizer::SampleCount(*recipe),
                                                 recipe->loop);
    }
    if (!clip) {
        Log::Error("content", "{}", error);
        _failed.emplace(name, error);
        return nullptr;
    }
    _clips.emplace(name, clip);
    return clip;
}

void SoundLibrary::StepFront() {
    // Needs a non-empty queue, which both callers check. The erase comes last because it ends the
    // life of what `front` refers to.
    PendingClip& front = _pending.front();
    if (front.job.Step()) return;
    front.clip->Complete(front.job.TakeSamples());
    _pending.erase(_pending.begin());
}

bool SoundLibrary::Advance(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double, std::milli>(budgetMs));
    while (!_pending.empty()) {
        StepFront();
        // The clock is read after a step, so even a budget of 0 makes progress, and the time spent
        // can exceed the budget by up to one step.
        if (Clock::now() >= until) break;
    }
    return !_pending.empty();
}

void SoundLibrary::FinishPending() {
    while (!_pending.empty())
        StepFront();
}

void SoundLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    _failed.erase(clip->Name());
    _clips[clip->Name()] = std::move(clip);
}

std::vector<std::string> SoundLibrary::LoadAll() {
    std::vector<std::string> errors;
    for (const auto& name : RecipeNames()) {
        // Clips that Get left pending are in _clips too and are skipped here; FinishPending below
        // completes them.
        if (_clips.contains(name)) continue;
        std::string error;
        if (auto clip = Synthesize(name, error, _keepSamples))
            _clips.emplace(name, std::move(clip));
        else
            errors.push_back(error);
    }
    FinishPending();
    return errors;
}

std::vector<std::string> SoundLibrary::RecipeNames() {
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec` a directory that cannot be opened gives an empty list instead of an exception. The
    // iteration order is unspecified, hence the sort.
    for (auto& e : std::filesystem::directory_iterator(ContentRoot::Resolve("sounds"), ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<SoundRecipe> SoundLibrary::Read(const std::string& name, std::string& error) {
    std::string file = ContentRoot::DisplayName("sounds/" + name + ".json");
    std::string problem;
    auto text = ContentRoot::ReadText("sounds/" + name + ".json", &problem);
    if (!text) {
        error = file + ": (file): " + problem;
        return std::nullopt;
    }
    return SoundRecipe::Parse(*text, file, error);
}

std::shared_ptr<const AudioClip> SoundLibrary::Synthesize(const std::string& name,
                                                          std::string& error, bool keepSamples) {
    auto recipe = Read(name, error);
    if (!recipe) return nullptr;
    if (!keepSamples)
        return std::make_shared<AudioClip>(name, Synthesizer::SampleCount(*recipe), recipe->loop);
    return std::make_shared<AudioClip>(name, Synthesizer::Render(*recipe), recipe->loop);
}

} // namespace platform
