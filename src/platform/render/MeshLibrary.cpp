/*
 * Uploads mesh data to GL and caches meshes by kind and parameters. Both lookups go through Find,
 * which builds the CPU mesh on first request; GetGpu then adds the upload to the same entry, so GL
 * must be usable by that call.
 */
#include "platform/render/MeshLibrary.h"

#include <cmath>
#include <vector>

namespace platform {

GpuMesh::GpuMesh(const MeshData& data)
    : _vao(MakeVertexArray()), _vertices(MakeBuffer()), _indices(MakeBuffer()),
      _indexCount(static_cast<GLsizei>(data.indices.size())), _doubleSided(data.doubleSided) {
    // Each vertex takes six floats, position then normal, so the stride is 24 bytes and normals
    // start at byte 12. Every position needs a normal at the same index.
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 6);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vec3 &p = data.positions[i], &n = data.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(_vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The vertex array records this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

MeshLibrary::Entry& MeshLibrary::Find(MeshKind kind, const MeshParams& raw) {
    MeshParams p = MeshBuilder::Sanitize(raw);
    // Keyed on the sanitized values, so requests that clamp alike share one mesh. Thickness counts
    // in thousandths: 0.15 becomes 150, and 0.1502 finds the same entry.
    Key key{static_cast<int>(kind),
            p.segments,
            p.rings,
            p.subdivisions,
            static_cast<int>(std::lround(p.thickness * 1000)),
            p.flat};
    auto it = _entries.find(key);
    if (it == _entries.end())
        it = _entries.emplace(key, Entry{MeshBuilder::Build(kind, p), {}}).first;
    return it->second;
}

const MeshData& MeshLibrary::Get(MeshKind kind, const MeshParams& params) {
    return Find(kind, params).data;
}

GpuMesh* MeshLibrary::GetGpu(MeshKind kind, const MeshParams& params) {
    if (!_gpu) return nullptr;
    Entry& e = Find(kind, params);
    if (!e.gpu) e.gpu = std::make_unique<GpuMesh>(e.data);
    return e.gpu->IsValid() ? e.gpu.get() : nullptr;
}

} // namespace platform
