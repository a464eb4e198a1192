// Device: what the game asks of the device it runs on beyond drawing and sound: the frame-rate
// target and vertical sync, a screen resolution, leaving the app, and opening a link in the
// system's handler. The app applies the frame settings and the quit request after each frame;
// links go to the opener (on the desktop the system's URL opener, started without a shell).
#pragma once

#include "platform/core/EngineModule.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

class Device : public EngineModule {
public:
    struct Resolution {
        int width = 0, height = 0; ///< pixels
        bool fullscreen = true;
        bool operator==(const Resolution&) const = default;
    };
    /// Opens a link that passed IsSafeLink; returns whether the handler was started.
    using LinkOpener = std::function<bool(const std::string&)>;

    /// `desktop`: the app can be quit from inside (phones and the browser leave that to the
    /// system).
    explicit Device(bool desktop = true) : _desktop(desktop) {}
    /// The module of `engine`, or null when it has none.
    static Device* Of(const Engine& engine);

    bool IsDesktop() const { return _desktop; }

    /// Frames per second the app paces to when vertical sync is off; 0 or less: as fast as it can.
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int TargetFrameRate() const { return _targetFrameRate; }
    /// Screen refreshes per frame; 0 turns vertical sync off.
    void SetVSyncCount(int count) { _vSyncCount = count < 0 ? 0 : count; }
    int VSyncCount() const { return _vSyncCount; }

    /// Asks for a screen resolution; the desktop window keeps its size and only records it.
    void SetResolution(Resolution r) { _resolution = r; }
    std::optional<Resolution> RequestedResolution() const { return _resolution; }

    /// Asks the app to end after this frame (desktop only; ignored elsewhere).
    void RequestQuit();
    bool QuitRequested() const { return _quitRequested; }

    /// Opens `url` through the opener. Refused (false, with a warning) unless IsSafeLink.
    bool OpenURL(const std::string& url);
    void SetLinkOpener(LinkOpener opener) { _opener = std::move(opener); }
    /// Links handed to the opener so far (tests and the run report read it).
    const std::vector<std::string>& OpenedLinks() const { return _opened; }

    /// A link the system may be handed: a "market:" or "https:" scheme, then only printable
    /// ASCII without spaces, quotes or shell-special characters, at most 512 characters.
    static bool IsSafeLink(std::string_view url);
    /// The desktop opener: runs `xdg-open URL` as a child process without a shell; the child is
    /// reaped at the end of a later frame.
    bool OpenWithSystem(const std::string& url);

    void OnEndFrame(Engine&) override; ///< reaps finished opener processes

private:
    bool _desktop;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
    std::optional<Resolution> _resolution;
    bool _quitRequested = false;
    LinkOpener _opener;
    std::vector<std::string> _opened;
    std::vector<int> _children; ///< opener processes not yet reaped
};

} // namespace platform
