/*
 * Builds the primitive meshes and compares them with a table of expected bounds and volumes, then
 * exercises the cache that hands them out. Two tests walk the same table: one checks buffer sizes,
 * normals and extents, the other checks winding triangle by triangle and through the summed
 * volume. The rest cover the clamping of shape parameters, first directly and then through the
 * cache, where two requests that clamp to equal values must share a mesh. Everything is compared
 * on the CPU side, so no GL context is needed.
 */
#include "platform/render/MeshBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A volume of 0 also steers the tests: such a row must come back doubleSided, and its volume
// comparison is skipped.
struct PrimitiveCase {
    MeshKind kind;
    bool flat;
    Vec3 boundsMin, boundsMax;
    float volume; ///< enclosed volume of closed shapes at the default parameters; 0: open surface
};

// Default parameters: 24 segments, 12 rings, 2 icosphere subdivisions, thickness 0.15.
const PrimitiveCase kPrimitives[] = {
    {MeshKind::Box, false, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
    {MeshKind::Sphere, false, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, math::Pi / 6},
    {MeshKind::Sphere, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, math::Pi / 6},
    {MeshKind::Icosphere, false, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, math::Pi / 6},
    {MeshKind::Cylinder, false, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, math::Pi / 4},
    {MeshKind::Cone, false, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, math::Pi / 12},
    {MeshKind::Cone, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, math::Pi / 12},
    // Tube radius 0.15 around a circle of radius 0.35: 2 pi^2 R r^2.
    {MeshKind::Torus,
     false,
     {-0.5f, -0.15f, -0.5f},
     {0.5f, 0.15f, 0.5f},
     2 * math::Pi* math::Pi * 0.35f * 0.0225f},
    {MeshKind::Capsule, false, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, math::Pi / 4 + math::Pi / 6},
    {MeshKind::Ring, false, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0},
    {MeshKind::Plane, false, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0},
};

// Looks the kind up in the enum's name list so that a failure trace reads like "Sphere (flat)". A
// kind missing from that list gives "?".
std::string Describe(const PrimitiveCase& c) {
    for (auto& [name, kind] : EnumNames(MeshKind{}))
        if (kind == c.kind) return std::string(name) + (c.flat ? " (flat)" : "");
    return "?";
}

TEST(MeshBuilder, PrimitivesHaveConsistentBuffersUnitNormalsAndUnitBounds) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(Describe(c));
        MeshParams params;
        params.flat = c.flat;
        const MeshData m = MeshBuilder::Build(c.kind, params);
        // These checks are fatal because the bounds below start from positions[0] and would read
        // past the end of an empty mesh.
        ASSERT_GT(m.TriangleCount(), 0u);
        ASSERT_EQ(m.normals.size(), m.VertexCount());
        ASSERT_EQ(m.uvs.size(), m.VertexCount());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices)
            ASSERT_LT(i, m.VertexCount());
        for (const Vec3& n : m.normals)
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);

        // Seeding both corners with a real vertex avoids sentinel values; the loop then only
        // widens the box.
        Vec3 lo = m.positions[0], hi = m.positions[0];
        for (const Vec3& p : m.positions)
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], c.boundsMin[a], 1e-4f) << "axis " << a;
            EXPECT_NEAR(hi[a], c.boundsMax[a], 1e-4f) << "axis " << a;
        }
        EXPECT_EQ(m.doubleSided, c.volume == 0) << "open surfaces are drawn from both sides";
    }
}

TEST(MeshBuilder, TrianglesWindOutwardAlongTheirVertexNormals) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(Describe(c));
        MeshParams params;
        params.flat = c.flat;
        const MeshData m = MeshBuilder::Build(c.kind, params);
        double volume = 0; // divergence theorem: positive only when every face winds outward
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]],
                       &p = m.positions[m.indices[i + 2]];
            // Left unnormalised, since only the sign of its dot product with the vertex normals is
            // used.
            const Vec3 face = glm::cross(b - a, p - a);
            const Vec3 normals =
                m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
            // Strictly greater than zero, so a triangle with no area, such as a collapsed one at a
            // sphere's pole, fails as well as one wound inward.
            ASSERT_GT(glm::dot(face, normals), 0) << "triangle " << i / 3;
            // Signed volume of the tetrahedron from the origin to this triangle. For the unit box
            // each of the 12 triangles adds 1/12, which sums to 1.
            volume += glm::dot(a, glm::cross(b, p)) / 6.0;
        }
        if (c.volume > 0) {
            // Tessellation shaves a few percent off the smooth shape (the coarse torus tube most).
            EXPECT_NEAR(volume, c.volume, c.volume * 0.06);
        }
    }
}

TEST(MeshBuilder, SanitizeClampsShapeParametersIntoSupportedRanges) {
    struct Case {
        MeshParams in, out;
    };
    // The rows are: already valid, above the upper limits, below the lower limits, and not a
    // number. NaN has no nearest limit, so thickness falls back to the default 0.15 instead of
    // 0.01 or 0.5.
    const Case cases[] = {
        {{24, 12, 2, 0.15f, false}, {24, 12, 2, 0.15f, false}},
        {{1'000'000, 100'000, 40, 9.0f, true}, {256, 128, 5, 0.5f, true}},
        {{-5, 0, -1, 0.0f, false}, {3, 2, 0, 0.01f, false}},
        {{8, 4, 1, std::numeric_limits<float>::quiet_NaN(), false}, {8, 4, 1, 0.15f, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeshBuilder::Sanitize(c.in), c.out);
    // A mesh built from absurd parameters stays bounded: at most 256 x 128 quads, split flat.
    EXPECT_LE(MeshBuilder::Build(MeshKind::Sphere, cases[1].in).VertexCount(), 256u * 128u * 6u);
}

TEST(MeshLibrary, CachesOneMeshPerKindAndClampedParameters) {
    MeshLibrary library(false);
    const MeshData& a = library.Get(MeshKind::Sphere, {300, 12, 2, 0.15f, false});
    const MeshData& b = library.Get(MeshKind::Sphere, {256, 12, 2, 0.15f, false});
    // Comparing addresses shows that the second call returned the cached mesh and did not build an
    // equal copy.
    EXPECT_EQ(&a, &b) << "both clamp to 256 segments";
    library.Get(MeshKind::Sphere, {256, 12, 2, 0.15f, true});
    library.Get(MeshKind::Box, {});
    // The smooth sphere, the flat sphere and the box: the flat flag counts as part of the key,
    // while 300 and 256 segments share one entry.
    EXPECT_EQ(library.CachedCount(), 3u);
    EXPECT_EQ(library.GetGpu(MeshKind::Box, {}), nullptr) << "no GPU meshes without GL";
}

} // namespace
