#include <gtest/gtest.h>

#include "render/primitive_mesh_builder.h"

namespace {

using Shape = engine::ShapeRenderer::Shape;
using engine::Vector3;

class PrimitiveMeshes : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshes, AreUnitSizedTrianglesFacingOutwards) {
    const render::MeshData m = render::PrimitiveMeshBuilder::Build(GetParam());
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.vertices.size() % 3, 0u);
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
        const Vector3 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
        const Vector3 n = m.vertices[i].normal;
        EXPECT_NEAR(n.magnitude(), 1.f, 1e-4f);
        EXPECT_GE(Vector3::Dot(n, (a + b + c) / 3.f), -1e-5f) << "face " << i / 3 << " points inwards";
        // Winding agrees with the normal, so culling could be switched on.
        EXPECT_GE(Vector3::Dot(Vector3::Cross(b - a, c - a), n), 0.f);
        for (const Vector3& p : {a, b, c}) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    EXPECT_NEAR(hi.x - lo.x, 1.f, 1e-3f);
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
