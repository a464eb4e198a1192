/*
 * Generates each primitive by appending vertices and triangles to one MeshData. Round shapes
 * revolve a profile with Lathe and close or flatten it with Disc, while the box, plane and
 * icosphere place their vertices directly. Vertices have to be added before the triangles that use
 * them, because AddTriangle reads their positions and normals to settle the winding. Build clamps
 * the parameters first and applies flat shading last, on the finished mesh.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace platform {
namespace {

// One vertex of a profile that is revolved around the y axis.
struct ProfilePoint {
    float radius, y; // position in the (radial, y) half plane
    float nr, ny;    // normal in that half plane
    float v;         // texture v
};

// The order of a, b and c passed in does not matter for facing: b and c are swapped when the face
// normal opposes the sum of the vertex normals. Those normals must therefore point outward.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 &pa = m.positions[a], &pb = m.positions[b], &pc = m.positions[c];
    Vec3 n = glm::cross(pb - pa, pc - pa);
    // The cross product is twice the triangle's area, so this drops areas below about 5e-8. It
    // lets callers emit full quads even where a row collapses to a point.
    if (glm::dot(n, n) < 1e-14f) return; // degenerate (pole rows)
    // Orient by the vertex normals so every primitive winds outward the same way.
    if (glm::dot(n, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Returns the new vertex's index. The normal may have any length except zero, since it is
// normalised here.
uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Each profile point becomes a row of segments + 1 vertices, and neighbouring rows are joined by
// quads. A sphere with 12 rings and 24 segments has 13 * 25 = 325 vertices and 528 triangles: 576,
// less the 24 that collapse at each pole.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    const uint32_t cols = static_cast<uint32_t>(segments) + 1; // seam duplicated for uvs
    for (const ProfilePoint& p : profile) {
        for (uint32_t s = 0; s < cols; ++s) {
            float a = 2 * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            AddVertex(m, {p.radius * c, p.y, p.radius * sn}, {p.nr * c, p.ny, p.nr * sn},
                      {static_cast<float>(s) / static_cast<float>(segments), p.v});
        }
    }
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // i0 and i1 lie on row r, i2 and i3 on the next row. With 24 segments, r = 1 and s = 2
            // give base + 27, 28, 52 and 53.
            uint32_t i0 = base + r * cols + s, i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
            AddTriangle(m, i0, i2, i1);
            AddTriangle(m, i1, i2, i3);
        }
    }
}

// A flat disc (or annulus when inner > 0) at height y facing ny (+1 or -1).
void Disc(MeshData& m, float y, float ny, float inner, float outer, int segments) {
    // Vertices alternate outer, inner for each angle, which the index steps below rely on. With
    // inner = 0 the inner vertices coincide at the centre, so the second triangle of each step is
    // dropped and a plain fan remains.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
        float c = std::cos(a), sn = std::sin(a);
        AddVertex(m, {outer * c, y, outer * sn}, {0, ny, 0}, {0.5f + c * 0.5f, 0.5f + sn * 0.5f});
        // Scales the inner uv by inner / outer, so the texture lies flat across the disc: inner
        // 0.35 and outer 0.5 give 0.35 around the uv centre.
        float ir = inner / (2 * outer);
        AddVertex(m, {inner * c, y, inner * sn}, {0, ny, 0}, {0.5f + c * ir, 0.5f + sn * ir});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        uint32_t o0 = base + 2 * s, i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
        AddTriangle(m, o0, i0, o1);
        AddTriangle(m, o1, i0, i1);
    }
}

// Each face has its own four vertices, 24 in all, so normals stay hard at the edges.
void Box(MeshData& m) {
    const std::array<Vec3, 6> normals{Vec3{1, 0, 0},  Vec3{-1, 0, 0}, Vec3{0, 1, 0},
                                      Vec3{0, -1, 0}, Vec3{0, 0, 1},  Vec3{0, 0, -1}};
    for (const Vec3& n : normals) {
        // u only has to be perpendicular to n: the y axis serves for the side faces, but would be
        // parallel to n on the top and bottom, where x is used.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = glm::cross(n, u);
        uint32_t base = static_cast<uint32_t>(m.positions.size());
        const std::array<Vec2, 4> corners{Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}};
        for (const Vec2& c : corners)
            AddVertex(m, 0.5f * (n + c.x * u + c.y * v), n, {c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f});
        AddTriangle(m, base, base + 1, base + 2);
        AddTriangle(m, base, base + 2, base + 3);
    }
}

std::vector<ProfilePoint> SphereProfile(float radius, float yOffsetTop, float yOffsetBottom,
                                        int rings, float vScale, float vBase) {
    // From the south pole (bottom) to the north pole; the two hemispheres may be shifted apart
    // (capsule), in which case the equator row appears once per hemisphere.
    std::vector<ProfilePoint> out;
    const bool split = yOffsetTop != yOffsetBottom;
    // A split profile needs a row exactly on the equator, so an odd ring count is rounded down to
    // even: 5 rings give half = 2 and total = 4.
    int half = std::max(1, rings / 2);
    int total = split ? half * 2 : rings;
    for (int r = 0; r <= total; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(total);
        float phi = -math::Pi / 2 + math::Pi * t;
        float c = std::cos(phi), s = std::sin(phi);
        float off = (split ? (r <= half ? yOffsetBottom : yOffsetTop) : yOffsetTop);
        // Rounding can make the cosine slightly negative at a pole; abs keeps the radius and
        // radial normal from flipping to the other side.
        out.push_back({radius * std::abs(c), radius * s + off, std::abs(c), s, vBase + vScale * t});
        // The second equator row starts the upper hemisphere. For the capsule the pair sits at y =
        // -0.5 and 0.5 with horizontal normals, and the quads between them form the straight wall.
        if (split && r == half)
            out.push_back({radius * std::abs(c), radius * s + yOffsetTop, std::abs(c), s,
                           vBase + vScale * t});
    }
    return out;
}

// Starts from the 12 corners and 20 faces of an icosahedron and splits each face into four per
// level, so 2 levels give 320 faces and 162 vertices.
void Icosphere(MeshData& m, int subdivisions) {
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> verts{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                            {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                            {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& v : verts)
        v = glm::normalize(v);
    std::vector<std::array<uint32_t, 3>> faces{
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int level = 0; level < subdivisions; ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // The sorted key makes both faces that share an edge find the same midpoint, whichever
            // direction they walk it, so no vertex is duplicated.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Normalising pushes the midpoint out onto the unit sphere; without it the subdivided
            // faces would stay flat.
            verts.push_back(glm::normalize(verts[a] + verts[b]));
            uint32_t i = static_cast<uint32_t>(verts.size() - 1);
            mid.emplace(key, i);
            return i;
        };
        std::vector<std::array<uint32_t, 3>> next;
        next.reserve(faces.size() * 4);
        for (auto& f : faces) {
            uint32_t a = midpoint(f[0], f[1]), b = midpoint(f[1], f[2]), c = midpoint(f[2], f[0]);
            // Three corner triangles and then the middle one.
            next.push_back({f[0], a, c});
            next.push_back({f[1], b, a});
            next.push_back({f[2], c, b});
            next.push_back({a, b, c});
        }
        faces = std::move(next);
    }
    for (const Vec3& v : verts)
        AddVertex(m, v * 0.5f, v,
                  {0.5f + std::atan2(v.z, v.x) / (2 * math::Pi), 0.5f + std::asin(v.y) / math::Pi});
    for (auto& f : faces)
        AddTriangle(m, f[0], f[1], f[2]);
}

void Torus(MeshData& m, int segments, int rings, float tube) {
    // The tube's centre circle shrinks as the tube grows, so the outer radius stays 0.5: tube 0.15
    // gives a centre circle of 0.35 and a hole of radius 0.2.
    const float major = 0.5f - tube;
    std::vector<ProfilePoint> profile;
    // The last row repeats the first position with v = 1, closing the tube without wrapping the
    // texture back.
    for (int r = 0; r <= rings; ++r) {
        float a = 2 * math::Pi * static_cast<float>(r) / static_cast<float>(rings);
        float c = std::cos(a), s = std::sin(a);
        profile.push_back({major + tube * c, tube * s, c, s, static_cast<float>(r) / rings});
    }
    Lathe(m, profile, segments);
}

// Splits every triangle into its own three vertices with the face normal.
void MakeFlat(MeshData& m) {
    MeshData flat;
    flat.doubleSided = m.doubleSided;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // Keeps the corner order, so the face normal points outward as AddTriangle arranged. The
        // triangles it dropped would have had no usable normal here.
        Vec3 n = glm::normalize(
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]));
        uint32_t base = static_cast<uint32_t>(flat.positions.size());
        for (uint32_t v : {a, b, c}) {
            flat.positions.push_back(m.positions[v]);
            flat.normals.push_back(n);
            flat.uvs.push_back(m.uvs[v]);
        }
        flat.indices.insert(flat.indices.end(), {base, base + 1, base + 2});
    }
    m = std::move(flat);
}

} // namespace

MeshParams MeshBuilder::Sanitize(const MeshParams& p) {
    MeshParams s = p;
    s.segments = std::clamp(p.segments, 3, 256);
    s.rings = std::clamp(p.rings, 2, 128);
    s.subdivisions = std::clamp(p.subdivisions, 0, 5);
    // clamp would pass NaN through, so non-finite values take the default first; infinity also
    // becomes 0.15, not 0.5.
    s.thickness = std::isfinite(p.thickness) ? std::clamp(p.thickness, 0.01f, 0.5f) : 0.15f;
    return s;
}

MeshData MeshBuilder::Build(MeshKind kind, const MeshParams& raw) {
    const MeshParams p = Sanitize(raw);
    MeshData m;
    switch (kind) {
    case MeshKind::Box:
        Box(m);
        break;
    case MeshKind::Sphere:
        Lathe(m, SphereProfile(0.5f, 0, 0, p.rings, 1, 0), p.segments);
        break;
    case MeshKind::Icosphere:
        Icosphere(m, p.subdivisions);
        break;
    case MeshKind::Cylinder:
        Lathe(m, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}}, p.segments);
        // The caps bring their own rim vertices with vertical normals, which keeps the edge to the
        // side sharp.
        Disc(m, 0.5f, 1, 0, 0.5f, p.segments);
        Disc(m, -0.5f, -1, 0, 0.5f, p.segments);
        break;
    case MeshKind::Cone: {
        // Side normals tilt up by the half angle of the cone (radius 0.5 over height 1).
        Vec2 n = glm::normalize(Vec2{1, 0.5f});
        // The tip is a whole row of radius 0, so each segment keeps its own slanted normal there.
        Lathe(m, {{0.5f, -0.5f, n.x, n.y, 0}, {0.0f, 0.5f, n.x, n.y, 1}}, p.segments);
        Disc(m, -0.5f, -1, 0, 0.5f, p.segments);
        break;
    }
    case MeshKind::Torus:
        // At most 0.25, where the hole just closes; a thicker tube would cross the axis.
        Torus(m, p.segments, p.rings, std::min(p.thickness, 0.25f));
        break;
    case MeshKind::Ring:
        // A thickness of 0.5 brings the inner radius to 0 and gives a full disc.
        Disc(m, 0, 1, std::max(0.0f, 0.5f - p.thickness), 0.5f, p.segments);
        m.doubleSided = true;
        break;
    case MeshKind::Plane: {
        uint32_t b = AddVertex(m, {-0.5f, 0, -0.5f}, {0, 1, 0}, {0, 0});
        AddVertex(m, {0.5f, 0, -0.5f}, {0, 1, 0}, {1, 0});
        AddVertex(m, {0.5f, 0, 0.5f}, {0, 1, 0}, {1, 1});
        AddVertex(m, {-0.5f, 0, 0.5f}, {0, 1, 0}, {0, 1});
        AddTriangle(m, b, b + 1, b + 2);
        AddTriangle(m, b, b + 2, b + 3);
        m.doubleSided = true;
        break;
    }
    case MeshKind::Capsule:
        Lathe(m, SphereProfile(0.5f, 0.5f, -0.5f, p.rings, 1, 0), p.segments);
        break;
    }
    if (p.flat) MakeFlat(m);
    return m;
}

} // namespace platform
