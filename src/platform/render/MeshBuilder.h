// MeshBuilder: procedural primitive meshes on the CPU (positions, normals, uvs, triangle
// indices). Every primitive is unit sized around the origin so that the object's scale sets its
// size: box 1 x 1 x 1, sphere and icosphere of radius 0.5, cylinder and cone of radius 0.5 and
// height 1 along y, torus and ring in the x/z plane with outer radius 0.5, plane 1 x 1 in x/z
// facing +y, capsule of radius 0.5 and height 2 along y. Triangles wind so that
// cross(b - a, c - a) points outward. Used by MeshLibrary (GPU upload) and by tests.
#pragma once

#include "platform/math/Types.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

enum class MeshKind { Box, Sphere, Icosphere, Cylinder, Cone, Torus, Ring, Plane, Capsule };

inline auto EnumNames(MeshKind) {
    return std::vector<std::pair<const char*, MeshKind>>{{"Box", MeshKind::Box},
                                                         {"Sphere", MeshKind::Sphere},
                                                         {"Icosphere", MeshKind::Icosphere},
                                                         {"Cylinder", MeshKind::Cylinder},
                                                         {"Cone", MeshKind::Cone},
                                                         {"Torus", MeshKind::Torus},
                                                         {"Ring", MeshKind::Ring},
                                                         {"Plane", MeshKind::Plane},
                                                         {"Capsule", MeshKind::Capsule}};
}

/// Shape parameters; out-of-range values are clamped by MeshBuilder::Sanitize.
struct MeshParams {
    int segments = 24;       ///< divisions around the y axis (3..256)
    int rings = 12;          ///< divisions from pole to pole / along the torus tube (2..128)
    int subdivisions = 2;    ///< icosphere subdivision levels (0..5)
    float thickness = 0.15f; ///< torus tube radius, ring width (0.01..0.5 of the unit size)
    bool flat = false;       ///< faceted normals (one normal per triangle)

    bool operator==(const MeshParams&) const = default;
};

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    bool doubleSided = false; ///< open surfaces (ring, plane) are lit and drawn from both sides

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

class MeshBuilder {
public:
    static MeshData Build(MeshKind kind, const MeshParams& params = {});
    /// Clamps the parameters into their supported ranges (huge values would exhaust memory).
    static MeshParams Sanitize(const MeshParams& params);
};

} // namespace platform
