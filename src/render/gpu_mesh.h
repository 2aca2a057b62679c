#pragma once
#include "render/gl_api.h"
#include "render/mesh_data.h"

namespace render {

// Triangles uploaded once into a vertex array: position at attribute 0, normal at 1, shade at 2.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& data);
    void Draw() const;
    int triangles() const { return count_ / 3; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    GLsizei count_ = 0;
    bool indexed_ = false;
};

}  // namespace render
