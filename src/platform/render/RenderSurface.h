// RenderSurface: what the renderer draws into and presents: a framebuffer with a size in
// pixels whose GL context is current. The app's window is one; the renderer needs nothing else
// from it.
#pragma once

namespace platform {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual int FramebufferWidth() const = 0;
    virtual int FramebufferHeight() const = 0;
    /// Shows the frame drawn since the last call.
    virtual void SwapBuffers() = 0;
};

} // namespace platform
