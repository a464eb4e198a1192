/*
 * Creates and frees the GL objects behind the move-only handles. The Delete functions give each
 * object kind its own function for GlHandle to take as template argument, and the Make functions
 * wrap a freshly generated name so that it has an owner at once. GlProgram and GlRenderTarget
 * build on these handles and become valid only once the driver reports success.
 */
#include "platform/render/GlResources.h"

#include <vector>

namespace platform {
namespace detail {
void DeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void DeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void DeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void DeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void DeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
void DeleteProgram(GLuint id) {
    glDeleteProgram(id);
}
} // namespace detail

GlBuffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}

GlTexture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

GlVertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

namespace {
// Returns the shader name, or 0 with the driver's log in error; on failure the shader is already
// deleted, so the caller has nothing to free.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte is kept, so log.data() is a terminated string even when the
        // driver reports no log.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

GlProgram::GlProgram(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, _error);
    // The fragment stage is skipped after a vertex failure, which keeps the vertex log in _error.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, _error) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only flagged for deletion here; GL frees them together with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        _error = std::string("link: ") + log;
        glDeleteProgram(p);
        return;
    }
    _program = GlHandle<detail::DeleteProgram>(p);
}

bool GlRenderTarget::Resize(int width, int height, bool withDepth) {
    // A failed attempt leaves _fbo empty, so the same size is tried again on the next call.
    if (width == _width && height == _height && _fbo.IsValid()) return true;
    _width = width;
    _height = height;
    _color = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, _color.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    _fbo = GlFramebuffer(fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.Id(), 0);
    _depth.Reset();
    if (withDepth) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        _depth = GlRenderbuffer(rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Framebuffer 0 is bound on leaving, not the one bound before, so a caller must bind its own
    // target afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) _fbo.Reset();
    return ok;
}

} // namespace platform
