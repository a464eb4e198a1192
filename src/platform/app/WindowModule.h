// WindowModule: plugs a Window into the engine's frame so its events are handled in the poll
// phase (where the pause and quit hooks belong). The window must outlive the module.
#pragma once

#include "platform/app/Window.h"
#include "platform/core/EngineModule.h"

namespace platform {

class WindowModule : public EngineModule {
public:
    explicit WindowModule(Window& window) : _window(window) {}
    void OnPoll(Engine&) override { _window.PollEvents(); }

private:
    Window& _window;
};

} // namespace platform
