// MeshLibrary: builds each primitive mesh (kind + parameters) once and caches it, on the CPU
// always and on the GPU when created with GL. The renderer owns one; tests use it headless.
#pragma once

#include "platform/render/GlResources.h"
#include "platform/render/MeshBuilder.h"

#include <map>
#include <memory>
#include <tuple>

namespace platform {

/// A mesh uploaded to the GPU: vertex array with positions (attribute 0) and normals (1),
/// index buffer of 32-bit indices.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    bool IsValid() const { return _vao.IsValid() && _vertices.IsValid() && _indices.IsValid(); }
    GLuint VertexArray() const { return _vao.Id(); }
    GLsizei IndexCount() const { return _indexCount; }
    bool DoubleSided() const { return _doubleSided; }

private:
    GlVertexArray _vao;
    GlBuffer _vertices;
    GlBuffer _indices;
    GLsizei _indexCount = 0;
    bool _doubleSided = false;
};

class MeshLibrary {
public:
    explicit MeshLibrary(bool withGpu) : _gpu(withGpu) {}
    /// The cached CPU mesh (parameters clamped); lives as long as the library.
    const MeshData& Get(MeshKind kind, const MeshParams& params);
    /// The cached GPU mesh; null without GL.
    GpuMesh* GetGpu(MeshKind kind, const MeshParams& params);
    size_t CachedCount() const { return _entries.size(); }

private:
    using Key = std::tuple<int, int, int, int, int, bool>;
    struct Entry {
        MeshData data;
        std::unique_ptr<GpuMesh> gpu;
    };
    Entry& Find(MeshKind kind, const MeshParams& params);

    bool _gpu;
    std::map<Key, Entry> _entries;
};

} // namespace platform
