/*
 * Generates unit shapes from formulas and small tables. Most builders only place corner points and
 * hand them to MeshData, which computes the face normal, turns the winding and drops triangles
 * without area; the direction round a face is therefore free, but a quad's corners must still
 * follow its edge. Plane, GridPlane and SoftDisc write their vertices themselves with an upward
 * normal, so there the winding is fixed by hand. GridPlane alone fills the index list. Hull is not
 * convex, so it passes an explicit facing direction for its faces.
 */
#include "render/primitive_mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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
        case Shape::Hull: return Hull();
    }
    // Reached only by a value outside the listed shapes, which is shown as a box.
    return Box();
}

MeshData PrimitiveMeshBuilder::Box() {
    MeshData m;
    const float h = 0.5f;
    // Corners 0 to 3 circle the back face; adding 4 gives the matching corner on the front.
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
// Point i on a circle of radius 0.5 at height y: with 16 sides, i = 4 is a quarter turn, near z =
// 0.5. Passing i = sides comes back to the start, apart from rounding, which closes the loop.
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
        // A slope's middle lies below the origin, at y = -1/6, but its distance of about 0.33 from
        // the axis outweighs that, so the outward test still holds.
        m.AddTriangle(tip, a, b);
        m.AddTriangle(bottom, b, a);
    }
    return m;
}

MeshData PrimitiveMeshBuilder::Sphere(int rings, int segments) {
    MeshData m;
    // Ring 0 is the top pole and the last ring the bottom one; with 8 rings, ring 4 is the
    // equator.
    auto point = [&](int ring, int seg) {
        const float theta = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = 6.2831853f * static_cast<float>(seg) / static_cast<float>(segments);
        return Vector3{0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta),
                       0.5f * std::sin(theta) * std::sin(phi)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // At a pole two corners of the patch coincide, so one triangle covers it: a meets b at
            // the top, c meets d at the bottom.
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
    // The order a, c, b has its cross product along +y, so the winding agrees with the normal; a,
    // b, c would face down.
    for (Vector3 v : {a, c, b, a, d, c}) m.vertices.push_back({v, up});
    return m;
}

MeshData PrimitiveMeshBuilder::BevelledBox(Vector3Fractions cut) {
    MeshData m;
    const float h = 0.5f;
    // The cap of 0.49 keeps h minus the cut above zero, so no face folds over. With all three cuts
    // at 0 the corner points coincide and the bevels drop out as triangles without area.
    const float cx = std::clamp(cut.x, 0.f, 0.49f), cy = std::clamp(cut.y, 0.f, 0.49f), cz = std::clamp(cut.z, 0.f, 0.49f);
    // Each corner of the box becomes three points, one on each of the faces that meet there.
    auto onX = [&](float sx, float sy, float sz) { return Vector3{sx * h, sy * (h - cy), sz * (h - cz)}; };
    auto onY = [&](float sx, float sy, float sz) { return Vector3{sx * (h - cx), sy * h, sz * (h - cz)}; };
    auto onZ = [&](float sx, float sy, float sz) { return Vector3{sx * (h - cx), sy * (h - cy), sz * h}; };
    for (float s : {-1.f, 1.f}) {
        m.AddQuad(onX(s, -1, -1), onX(s, 1, -1), onX(s, 1, 1), onX(s, -1, 1));
        m.AddQuad(onY(-1, s, -1), onY(1, s, -1), onY(1, s, 1), onY(-1, s, 1));
        m.AddQuad(onZ(-1, -1, s), onZ(1, -1, s), onZ(1, 1, s), onZ(-1, 1, s));
    }
    // Four sign pairs times three strips cover the 12 edges, and the inner loop closes the 8
    // corners.
    for (float a : {-1.f, 1.f})
        for (float b : {-1.f, 1.f}) {
            m.AddQuad(onX(a, b, -1), onX(a, b, 1), onY(a, b, 1), onY(a, b, -1));  // edges along z
            m.AddQuad(onY(-1, a, b), onY(1, a, b), onZ(1, a, b), onZ(-1, a, b));  // edges along x
            m.AddQuad(onX(a, -1, b), onX(a, 1, b), onZ(a, 1, b), onZ(a, -1, b));  // edges along y
            for (float c : {-1.f, 1.f}) m.AddTriangle(onX(a, b, c), onY(a, b, c), onZ(a, b, c));
        }
    return m;
}

MeshData PrimitiveMeshBuilder::GridPlane(int divisions, bool denseCentre) {
    MeshData m;
    const int n = std::max(divisions, 1);
    auto place = [&](int i) {
        const float s = 2.f * static_cast<float>(i) / static_cast<float>(n) - 1.f;  // -1..1
        // With 8 divisions, i = 5 gives s = 0.25, which lands at about 0.055 when the centre is
        // dense and at 0.125 otherwise. The factor is 1 at both ends, so the outline stays at -0.5
        // and 0.5.
        return 0.5f * (denseCentre ? s * (0.25f + 0.75f * std::fabs(s)) : s);
    };
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) m.vertices.push_back({{place(x), 0.f, place(z)}, Vector3::up()});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // With n = 2, the square at x = 1, z = 1 starts at vertex 4 and row is 3, giving 4, 7,
            // 5 and 5, 7, 8.
            const auto i = static_cast<std::uint32_t>(z * (n + 1) + x), row = static_cast<std::uint32_t>(n + 1);
            m.indices.insert(m.indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    return m;
}

namespace {
// One cross-section of the hull: its keel, chine (where bottom meets side) and gunwale.
struct HullStation {
    float z, keelY, chineHalf, chineY, gunwaleHalf, gunwaleY;
};
}  // namespace

MeshData PrimitiveMeshBuilder::Hull() {
    // From the flat stern to the pointed, raised bow.
    const HullStation stations[] = {
        {-0.50f, -0.42f, 0.28f, -0.22f, 0.40f, 0.34f}, {-0.30f, -0.50f, 0.33f, -0.26f, 0.48f, 0.32f},
        {-0.02f, -0.50f, 0.34f, -0.26f, 0.50f, 0.31f}, {0.22f, -0.46f, 0.27f, -0.22f, 0.44f, 0.34f},
        {0.40f, -0.32f, 0.13f, -0.10f, 0.27f, 0.42f},  {0.50f, -0.05f, 0.f, 0.10f, 0.f, 0.50f},
    };
    constexpr float kWall = 0.07f;
    MeshData m;
    // The points of a section from port gunwale round the keel to starboard gunwale.
    auto outer = [](const HullStation& s) {
        return std::array<Vector3, 5>{Vector3{-s.gunwaleHalf, s.gunwaleY, s.z}, Vector3{-s.chineHalf, s.chineY, s.z},
                                      Vector3{0.f, s.keelY, s.z}, Vector3{s.chineHalf, s.chineY, s.z},
                                      Vector3{s.gunwaleHalf, s.gunwaleY, s.z}};
    };
    // The inside has a flat floor one wall above the chine, not the keel: -0.22 + 0.07 = -0.15 at
    // the stern. Half-widths stop at 0, so the sides meet at the bow instead of crossing.
    auto inner = [&](const HullStation& s) {
        auto in = [&](float half) { return std::max(half - kWall, 0.f); };
        return std::array<Vector3, 5>{Vector3{-in(s.gunwaleHalf), s.gunwaleY, s.z},
                                      Vector3{-in(s.chineHalf), s.chineY + kWall, s.z},
                                      Vector3{0.f, std::min(s.chineY + kWall, s.gunwaleY), s.z},
                                      Vector3{in(s.chineHalf), s.chineY + kWall, s.z},
                                      Vector3{in(s.gunwaleHalf), s.gunwaleY, s.z}};
    };
    // Outside faces look away from a line running above the floor; inside faces towards it.
    auto away = [](Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 centre = (a + b + c) / 3.f;
        return centre - Vector3{0.f, 0.1f, centre.z};
    };
    constexpr int kCount = static_cast<int>(sizeof(stations) / sizeof(stations[0]));
    for (int i = 0; i + 1 < kCount; ++i) {
        const auto o0 = outer(stations[i]), o1 = outer(stations[i + 1]);
        const auto i0 = inner(stations[i]), i1 = inner(stations[i + 1]);
        for (int k = 0; k < 4; ++k) {
            m.AddQuadFacing(o0[k], o1[k], o1[k + 1], o0[k + 1], away(o0[k], o1[k], o1[k + 1]));
            m.AddQuadFacing(i0[k], i1[k], i1[k + 1], i0[k + 1], -away(i0[k], i1[k], i1[k + 1]));
        }
        for (int k : {0, 4}) m.AddQuadFacing(o0[k], o1[k], i1[k], i0[k], Vector3::up());  // the rim
    }
    // The transom closes the stern, outside and in, with the rim along its top.
    const auto os = outer(stations[0]), is = inner(stations[0]);
    // A fan from point 0 covers the five-point section with three triangles: 0-1-2, 0-2-3 and
    // 0-3-4.
    for (int k = 1; k < 4; ++k) {
        m.AddTriangleFacing(os[0], os[k], os[k + 1], {0.f, 0.f, -1.f});
        m.AddTriangleFacing(is[0], is[k], is[k + 1], {0.f, 0.f, 1.f});
    }
    m.AddQuadFacing(os[0], os[4], is[4], is[0], Vector3::up());
    return m;
}

MeshData PrimitiveMeshBuilder::SoftDisc(int segments) {
    MeshData m;
    const Vector3 up = Vector3::up();
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = Rim(i, segments, 0.f), b = Rim(i + 1, segments, 0.f);
        // Written directly because AddTriangle leaves shade at 1. Rim turns from +x towards +z, so
        // b before a makes the face wind upwards.
        m.vertices.push_back({{0.f, 0.f, 0.f}, up, 1.f});
        m.vertices.push_back({b, up, 0.f});
        m.vertices.push_back({a, up, 0.f});
    }
    return m;
}

}  // namespace render
