/*
 * Copies a MeshData into GL buffers and records the vertex layout in a vertex array, so drawing
 * needs only that one bind. Upload may be called again: it reuses the object names and replaces
 * the contents. Uploading, drawing and deleting need the GL context current.
 */
#include "render/gpu_mesh.h"

#include <cstddef>

namespace render {

GpuMesh::~GpuMesh() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshData& data) {
    if (!vao_) glGenVertexArrays(1, &vao_);
    if (!vbo_) glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, shade)));
    indexed_ = !data.indices.empty();
    if (indexed_) {
        if (!ebo_) glGenBuffers(1, &ebo_);
        // The element buffer binding is stored in the bound vertex array, so this has to come
        // before the array is unbound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    // Counts whichever of the two Draw walks: a square with 4 shared vertices and 6 indices gives
    // 6.
    count_ = static_cast<GLsizei>(indexed_ ? data.indices.size() : data.vertices.size());
}

void GpuMesh::Draw() const {
    if (!vao_ || count_ == 0) return;
    glBindVertexArray(vao_);
    if (indexed_) glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
    else glDrawArrays(GL_TRIANGLES, 0, count_);
}

}  // namespace render
