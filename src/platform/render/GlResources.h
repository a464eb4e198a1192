// GL ES 3.0 resource owners: shader programs, buffers, textures, framebuffers and vertex arrays,
// each deleting its GL object when destroyed and reporting IsValid(). Only the Renderer and the
// MeshLibrary create them, and only while a GL context is current.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <utility>

namespace platform {

/// Owns one GL name of a kind; Deleter frees it.
template <void (*Deleter)(GLuint)> class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : _id(id) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& o) noexcept : _id(std::exchange(o._id, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Id() const { return _id; }
    bool IsValid() const { return _id != 0; }
    void Reset() {
        if (_id) Deleter(_id);
        _id = 0;
    }

private:
    GLuint _id = 0;
};

namespace detail {
void DeleteBuffer(GLuint id);
void DeleteTexture(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);
void DeleteProgram(GLuint id);
} // namespace detail

using GlBuffer = GlHandle<detail::DeleteBuffer>;
using GlTexture = GlHandle<detail::DeleteTexture>;
using GlVertexArray = GlHandle<detail::DeleteVertexArray>;
using GlFramebuffer = GlHandle<detail::DeleteFramebuffer>;
using GlRenderbuffer = GlHandle<detail::DeleteRenderbuffer>;

GlBuffer MakeBuffer();
GlTexture MakeTexture();
GlVertexArray MakeVertexArray();

/// A linked vertex + fragment program; invalid (with the log in Error()) when compiling fails.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource);
    bool IsValid() const { return _program.IsValid(); }
    GLuint Id() const { return _program.Id(); }
    const std::string& Error() const { return _error; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program.Id(), name); }

private:
    GlHandle<detail::DeleteProgram> _program;
    std::string _error;
};

/// A colour texture (RGBA8) with an optional depth buffer to render into.
class GlRenderTarget {
public:
    /// Recreates the buffers when the size changes; false when the framebuffer is incomplete.
    bool Resize(int width, int height, bool withDepth);
    bool IsValid() const { return _fbo.IsValid(); }
    GLuint Framebuffer() const { return _fbo.Id(); }
    GLuint Texture() const { return _color.Id(); }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    GlFramebuffer _fbo;
    GlTexture _color;
    GlRenderbuffer _depth;
    int _width = 0, _height = 0;
};

} // namespace platform
