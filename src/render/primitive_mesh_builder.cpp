#include "render/primitive_mesh_builder.h"

#include <cmath>

namespace render {

using engine::Vector3;

MeshData PrimitiveMeshBuilder::Build(engine::ShapeRenderer::Shape shape) {
    using Shape = engine::ShapeRenderer::Shape;
    switch (shape) {
        case Shape::Box: return Box();
        case Shape::Cylinder: return Cylinder();
        case Shape::Sphere: return Sphere();
        case Shape::Cone: return Cone();
        case Shape::Plane: return Plane();
    }
    return Box();
}

MeshData PrimitiveMeshBuilder::Box() {
    MeshData m;
    const float h = 0.5f;
    const Vector3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                          {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    m.AddQuad(p[0], p[1], p[2], p[3]);  // back
    m.AddQuad(p[5], p[4], p[7], p[6]);  // front
    m.AddQuad(p[4], p[0], p[3], p[7]);  // left
    m.AddQuad(p[1], p[5], p[6], p[2]);  // right
    m.AddQuad(p[3], p[2], p[6], p[7]);  // top
    m.AddQuad(p[4], p[5], p[1], p[0]);  // bottom
    return m;
}

namespace {
Vector3 Rim(int i, int sides, float y) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    return {0.5f * std::cos(a), y, 0.5f * std::sin(a)};
}
}  // namespace

MeshData PrimitiveMeshBuilder::Cylinder(int sides) {
    MeshData m;
    const Vector3 top{0.f, 0.5f, 0.f}, bottom{0.f, -0.5f, 0.f};
    for (int i = 0; i < sides; ++i) {
        const Vector3 a0 = Rim(i, sides, -0.5f), b0 = Rim(i + 1, sides, -0.5f);
        const Vector3 a1 = Rim(i, sides, 0.5f), b1 = Rim(i + 1, sides, 0.5f);
        m.AddQuad(a0, b0, b1, a1);
        m.AddTriangle(top, a1, b1);
        m.AddTriangle(bottom, b0, a0);
    }
    return m;
}

MeshData PrimitiveMeshBuilder::Cone(int sides) {
    MeshData m;
    const Vector3 tip{0.f, 0.5f, 0.f}, bottom{0.f, -0.5f, 0.f};
    for (int i = 0; i < sides; ++i) {
        const Vector3 a = Rim(i, sides, -0.5f), b = Rim(i + 1, sides, -0.5f);
        m.AddTriangle(tip, a, b);
        m.AddTriangle(bottom, b, a);
    }
    return m;
}

MeshData PrimitiveMeshBuilder::Sphere(int rings, int segments) {
    MeshData m;
    auto point = [&](int ring, int seg) {
        const float theta = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = 6.2831853f * static_cast<float>(seg) / static_cast<float>(segments);
        return Vector3{0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta),
                       0.5f * std::sin(theta) * std::sin(phi)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            if (r == 0) m.AddTriangle(a, c, d);
            else if (r == rings - 1) m.AddTriangle(a, b, d);
            else m.AddQuad(a, b, c, d);
        }
    return m;
}

MeshData PrimitiveMeshBuilder::Plane() {
    MeshData m;
    const Vector3 a{-0.5f, 0.f, -0.5f}, b{0.5f, 0.f, -0.5f}, c{0.5f, 0.f, 0.5f}, d{-0.5f, 0.f, 0.5f};
    // A flat quad has no inside: fix the normal to +y by hand.
    const Vector3 up = Vector3::up();
    for (Vector3 v : {a, c, b, a, d, c}) m.vertices.push_back({v, up});
    return m;
}

}  // namespace render
