/*
 * Checks the generated meshes by geometry instead of comparing them with stored vertex lists, so a
 * builder may change its triangle count or order where a test does not pin it. Most tests walk the
 * vertices in threes, take the first vertex's normal for the whole face and compare it with the
 * face's centre. Extents are gathered along the way or through a shared helper and must come to
 * one unit around the origin. The grid is the exception: it is indexed, and its test relies on the
 * order of its vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/primitive_mesh_builder.h"

namespace {

using Shape = engine::ShapeRenderer::Shape;
using engine::Vector3;

class PrimitiveMeshes : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshes, AreUnitSizedTrianglesFacingOutwards) {
    const render::MeshData m = render::PrimitiveMeshBuilder::Build(GetParam());
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.vertices.size() % 3, 0u);
    // Starting with the limits crossed lets the first vertex replace both.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
        const Vector3 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
        const Vector3 n = m.vertices[i].normal;
        EXPECT_NEAR(n.magnitude(), 1.f, 1e-4f);
        // For a convex shape around the origin, an outward normal points the same way as the
        // face's centre. A plane through the origin gives exactly 0, so the limit sits just below
        // zero.
        EXPECT_GE(Vector3::Dot(n, (a + b + c) / 3.f), -1e-5f) << "face " << i / 3 << " points inwards";
        // Winding agrees with the normal, so culling could be switched on.
        EXPECT_GE(Vector3::Dot(Vector3::Cross(b - a, c - a), n), 0.f);
        for (const Vector3& p : {a, b, c}) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    EXPECT_NEAR(hi.x - lo.x, 1.f, 1e-3f);
    // The tolerance is wider in z because a ring of vertices need not have one exactly at its z
    // extremes: a polygon's corners can fall on either side of them.
    EXPECT_NEAR(hi.z - lo.z, 1.f, 0.02f);
    EXPECT_NEAR(hi.y - lo.y, GetParam() == Shape::Plane ? 0.f : 1.f, 1e-3f);
    EXPECT_NEAR(hi.x + lo.x, 0.f, 1e-3f) << "centred";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshes,
                         ::testing::Values(Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Cone, Shape::Plane));

TEST(PrimitiveMeshes, PlaneFacesUp) {
    for (const auto& v : render::PrimitiveMeshBuilder::Plane().vertices) EXPECT_EQ(v.normal, Vector3::up());
}

}  // namespace

namespace {

using render::MeshData;
using render::PrimitiveMeshBuilder;

// An empty mesh leaves lo above hi, so its extents come out hugely negative and fail the size
// checks.
struct Bounds {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};
Bounds BoundsOf(const MeshData& m) {
    Bounds b;
    for (const auto& v : m.vertices) {
        b.lo = {std::min(b.lo.x, v.position.x), std::min(b.lo.y, v.position.y), std::min(b.lo.z, v.position.z)};
        b.hi = {std::max(b.hi.x, v.position.x), std::max(b.hi.y, v.position.y), std::max(b.hi.z, v.position.z)};
    }
    return b;
}

TEST(ModelMeshes, ABevelledBoxKeepsItsSizeAndCutsEveryEdgeByItsOwnFraction) {
    // Each axis has a different cut, so a builder that mixes up the axes fails the limits on the
    // flat top below.
    const MeshData m = PrimitiveMeshBuilder::BevelledBox({0.1f, 0.2f, 0.05f});
    const Bounds b = BoundsOf(m);
    EXPECT_NEAR(b.hi.x - b.lo.x, 1.f, 1e-5f);
    EXPECT_NEAR(b.hi.y - b.lo.y, 1.f, 1e-5f);
    EXPECT_NEAR(b.hi.z - b.lo.z, 1.f, 1e-5f);
    int slanted = 0;
    for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
        const Vector3 n = m.vertices[i].normal;
        const Vector3 c = (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.f;
        EXPECT_GT(Vector3::Dot(n, c), 0.f) << "face " << i / 3 << " points inwards";
        // A face counts as flat when its normal lies almost along one axis; the rest belong to the
        // bevels.
        const bool axial = std::fabs(n.x) > 0.999f || std::fabs(n.y) > 0.999f || std::fabs(n.z) > 0.999f;
        if (!axial) ++slanted;
        // The flat top stops where the cut begins.
        if (n.y > 0.999f)
            for (int k = 0; k < 3; ++k) {
                // The half size less the cut: 0.5 - 0.1 = 0.4 in x, and 0.5 - 0.05 = 0.45 in z.
                EXPECT_LE(std::fabs(m.vertices[i + k].position.x), 0.4f + 1e-5f);
                EXPECT_LE(std::fabs(m.vertices[i + k].position.z), 0.45f + 1e-5f);
            }
    }
    EXPECT_EQ(slanted, 12 * 2 + 8) << "two triangles for each edge, one for each corner";
}

TEST(ModelMeshes, TheHullIsUnitSizedWithAFloorAboveItsKeelAndABottomFacingDown) {
    const MeshData m = PrimitiveMeshBuilder::Hull();
    const Bounds b = BoundsOf(m);
    EXPECT_NEAR(b.hi.x - b.lo.x, 1.f, 1e-4f);
    EXPECT_NEAR(b.hi.y - b.lo.y, 1.f, 1e-4f);
    EXPECT_NEAR(b.hi.z - b.lo.z, 1.f, 1e-4f);
    bool floorUp = false, bottomDown = false;
    for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
        const Vector3 c = (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.f;
        const Vector3 n = m.vertices[i].normal;
        // Only faces near the middle count, which leaves out the sides and ends. The height band
        // tells the floor, between -0.3 and 0, from the outer bottom below -0.35.
        if (std::fabs(c.x) < 0.2f && std::fabs(c.z) < 0.3f && c.y > -0.3f && c.y < 0.f && n.y > 0.9f) floorUp = true;
        if (std::fabs(c.x) < 0.2f && std::fabs(c.z) < 0.3f && c.y < -0.35f && n.y < -0.7f) bottomDown = true;
        EXPECT_NEAR(n.magnitude(), 1.f, 1e-4f);
    }
    EXPECT_TRUE(floorUp) << "inside, the floor faces up";
    EXPECT_TRUE(bottomDown) << "outside, the bottom faces the water";
}

TEST(ModelMeshes, GridPlanesShareTheirVerticesAndADenseCentreIsFinestInTheMiddle) {
    for (bool dense : {false, true}) {
        // Eight cells a side need 9 * 9 = 81 shared vertices, and two triangles a cell make 8 * 8
        // * 6 = 384 indices.
        const MeshData m = PrimitiveMeshBuilder::GridPlane(8, dense);
        ASSERT_EQ(m.vertices.size(), 81u);
        ASSERT_EQ(m.indices.size(), 8u * 8u * 6u);
        for (std::uint32_t i : m.indices) EXPECT_LT(i, m.vertices.size());
        const Bounds b = BoundsOf(m);
        EXPECT_NEAR(b.lo.x, -0.5f, 1e-6f);
        EXPECT_NEAR(b.hi.z, 0.5f, 1e-6f);
        // Vertices 0 to 8 are the first row, with x rising. Vertex 4 is its middle, so 4 to 5 is
        // the innermost step and 7 to 8 the outermost; an even grid has 0.125 for both.
        const float middle = m.vertices[5].position.x - m.vertices[4].position.x;
        const float rim = m.vertices[8].position.x - m.vertices[7].position.x;
        if (dense) {
            EXPECT_LT(middle * 3.f, rim);
        } else {
            EXPECT_NEAR(middle, rim, 1e-6f);
        }
    }
}

TEST(ModelMeshes, ASoftDiscFadesFromItsCentreToItsRim) {
    // Twelve slices with three vertices of their own each make 36.
    const MeshData m = PrimitiveMeshBuilder::SoftDisc(12);
    ASSERT_EQ(m.vertices.size(), 36u);
    for (const auto& v : m.vertices) {
        const float r = std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z);
        // The vertices lie either at the centre, with shade 1, or on the rim at radius 0.5, with
        // shade 0; the fade between them is left to interpolation across the triangles.
        EXPECT_NEAR(v.shade, r < 1e-6f ? 1.f : 0.f, 1e-6f);
        EXPECT_TRUE(r < 1e-6f || std::fabs(r - 0.5f) < 1e-5f);
        EXPECT_EQ(v.normal, Vector3::up());
    }
}

}  // namespace
