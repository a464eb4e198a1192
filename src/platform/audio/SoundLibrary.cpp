#include "platform/audio/SoundLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synthesizer.h"
#include "platform/content/ContentRoot.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace platform {

std::shared_ptr<const AudioClip> SoundLibrary::Get(const std::string& name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    if (_failed.contains(name)) return nullptr;
    std::string error;
    auto clip = Synthesize(name, error, _keepSamples);
    if (!clip) {
        Log::Error("content", "{}", error);
        _failed.emplace(name, error);
        return nullptr;
    }
    _clips.emplace(name, clip);
    return clip;
}

void SoundLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    _failed.erase(clip->Name());
    _clips[clip->Name()] = std::move(clip);
}

std::vector<std::string> SoundLibrary::LoadAll() {
    std::vector<std::string> errors;
    for (const auto& name : RecipeNames()) {
        if (_clips.contains(name)) continue;
        std::string error;
        if (auto clip = Synthesize(name, error, _keepSamples))
            _clips.emplace(name, std::move(clip));
        else
            errors.push_back(error);
    }
    return errors;
}

std::vector<std::string> SoundLibrary::RecipeNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(ContentRoot::Resolve("sounds"), ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<const AudioClip> SoundLibrary::Synthesize(const std::string& name,
                                                          std::string& error, bool keepSamples) {
    std::string file = "content/sounds/" + name + ".json";
    auto text = ContentRoot::ReadText("sounds/" + name + ".json");
    if (!text) {
        error = file + ": (file): cannot be read";
        return nullptr;
    }
    auto recipe = SoundRecipe::Parse(*text, file, error);
    if (!recipe) return nullptr;
    if (!keepSamples)
        return std::make_shared<AudioClip>(name, Synthesizer::SampleCount(*recipe), recipe->loop);
    return std::make_shared<AudioClip>(name, Synthesizer::Render(*recipe), recipe->loop);
}

} // namespace platform
