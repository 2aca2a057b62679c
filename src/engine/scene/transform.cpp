/*
 * Turns local position, rotation and scale into world poses and back. The local values are what is
 * stored; the two world matrices are worked out on request and kept until WorldChanged clears them
 * for the whole subtree, so code that writes a local field has to call it afterwards. World
 * setters convert the wanted value into the parent's space and store the result as local; a root
 * object's local and world values are the same.
 */
#include "engine/scene/transform.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {
// Composes translation * rotation * scale, so a point is scaled first and moved last: with scale
// 2, no rotation and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
glm::mat4 LocalMatrix(Vector3 p, Quaternion q, Vector3 s) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(p.x, p.y, p.z));
    // The glm constructor takes w first.
    m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}
// Both layouts are column-major, so the 16 floats carry over without a transpose.
glm::mat4 ToGlm(const Matrix4& m) { return glm::make_mat4(m.data()); }
Matrix4 FromGlm(const glm::mat4& g) {
    Matrix4 m;
    std::memcpy(m.data(), glm::value_ptr(g), sizeof(float) * 16);
    return m;
}
// With w = 1 the matrix's translation applies, as points need; with w = 0 it drops out, as offsets
// need.
Vector3 Apply(const glm::mat4& m, Vector3 v, float w) {
    glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, w);
    return {r.x, r.y, r.z};
}
}  // namespace

Transform* Transform::parent() const {
    SceneObject* p = owner_.parentObject();
    return p ? &p->transform() : nullptr;
}

void Transform::WorldChanged() {
    // Every descendant, not just down to one already forgotten: each works out its matrix along
    // its own chain of parents, so one may be kept under a parent that is not.
    localToWorldKept_ = worldToLocalKept_ = false;
    for (const auto& child : owner_.children()) child->transform().WorldChanged();
}

Matrix4 Transform::localToWorldMatrix() const {
    if (localToWorldKept_) return localToWorld_;
    glm::mat4 m = LocalMatrix(localPosition_, localRotation_, localScale_);
    // Ancestors multiply from the left, nearest first, which builds grandparent * parent * local.
    for (const Transform* p = parent(); p; p = p->parent())
        m = LocalMatrix(p->localPosition_, p->localRotation_, p->localScale_) * m;
    localToWorld_ = FromGlm(m);
    localToWorldKept_ = true;
    return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    if (worldToLocalKept_) return worldToLocal_;
    worldToLocal_ = FromGlm(glm::inverse(ToGlm(localToWorldMatrix())));
    worldToLocalKept_ = true;
    return worldToLocal_;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    // The parent's matrix is enough, since an object's own rotation and scale do not move its
    // origin.
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 v) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(v) : v;
    WorldChanged();
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q.normalized();
}

void Transform::SetRotation(Quaternion q) {
    const Transform* p = parent();
    // World rotation is parent * local, so multiplying by the parent's inverse on the left leaves
    // the local part.
    localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * q : q).normalized();
    WorldChanged();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplied axis by axis, ignoring rotations between levels, so skew from a rotated child
    // under an uneven scale does not show here.
    for (const Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 v) const { return Apply(ToGlm(localToWorldMatrix()), v, 1.f); }
Vector3 Transform::InverseTransformPoint(Vector3 v) const { return Apply(ToGlm(worldToLocalMatrix()), v, 1.f); }
Vector3 Transform::TransformVector(Vector3 v) const { return Apply(ToGlm(localToWorldMatrix()), v, 0.f); }
Vector3 Transform::InverseTransformVector(Vector3 v) const { return Apply(ToGlm(worldToLocalMatrix()), v, 0.f); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The world pose must be read before Reparent, while the parent chain is still the old one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    owner_.Reparent(newParent ? &newParent->gameObject() : nullptr);
    if (!worldPositionStays) return;
    SetPosition(worldPos);
    SetRotation(worldRot);
    Transform* p = parent();
    if (p) {
        Vector3 ps = p->lossyScale();
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 the
        // world value is stored undivided.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
        localScale_ = worldScale;
    }
    WorldChanged();
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_.children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[index]->transform();
}

Transform* Transform::Find(std::string_view childName) const {
    for (const auto& c : owner_.children())
        if (c->name == childName) return &c->transform();
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return t;
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left of the world rotation and lets SetRotation convert back to local.
        localRotation_ = (localRotation_ * turn).normalized();
        WorldChanged();
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 d = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace engine
