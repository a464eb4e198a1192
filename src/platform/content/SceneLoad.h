// SceneLoad: the handle of a background scene load (SceneManager::LoadSceneAsync). The scene's
// objects are built, unactivated, over the frames after the request; the swap happens at the end
// of the first frame in which the scene is built and activation is allowed.
#pragma once

#include "platform/content/ContentError.h"

#include <optional>
#include <string>

namespace platform {

class SceneLoad {
public:
    explicit SceneLoad(std::string scene, bool allowActivation)
        : _scene(std::move(scene)), _allowActivation(allowActivation) {}

    const std::string& Scene() const { return _scene; }
    /// True once the scene is active, or once the load has failed.
    bool IsDone() const { return _done; }
    /// Up to 0.5 while the data is being built (the share of root objects built), 0.5 while
    /// built and waiting to swap in, 1 when done.
    float Progress() const {
        if (_done) return 1.0f;
        if (_built) return 0.5f;
        return _roots ? 0.5f * static_cast<float>(_rootsBuilt) / static_cast<float>(_roots) : 0;
    }
    /// True once every object of the scene has been built (unactivated).
    bool IsBuilt() const { return _built || _done; }
    bool AllowsActivation() const { return _allowActivation; }
    /// While false the built scene waits; set true to let it swap in at the end of a frame.
    void AllowActivation(bool allow) { _allowActivation = allow; }
    /// True when the load failed (content error, unknown scene, replaced by another load).
    bool Failed() const { return _error.has_value(); }
    /// Only valid when Failed().
    const ContentError& Error() const { return *_error; }

private:
    friend class SceneManager;
    std::string _scene;
    bool _allowActivation;
    bool _built = false;
    bool _done = false;
    size_t _roots = 0;      // root objects in the scene file
    size_t _rootsBuilt = 0; // built so far
    std::optional<ContentError> _error;
};

} // namespace platform
