#pragma once
#include <array>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class SceneObject;

// Column-major 4x4 matrix, as the renderer consumes it.
using Matrix4 = std::array<float, 16>;

// What a translation or rotation is measured in: the world's axes or the object's own.
enum class Space { World, Self };

// The pose of a SceneObject relative to its parent. The hierarchy itself lives on SceneObject;
// this class turns it into world poses.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        WorldChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        WorldChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        WorldChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        WorldChanged();
    }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Transform* parent() const;
    // Re-parents the object (null: to the scene root). With worldPositionStays the world pose
    // is kept; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children only
    Transform* root();

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    // Along the object's own axes unless asked for world axes.
    void Translate(Vector3 translation, Space relativeTo = Space::Self) {
        SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
    }
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;

private:
    friend class SceneObject;
    // Forgets the kept world matrices of this object and of everything under it.
    void WorldChanged();

    SceneObject& owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.f, 1.f, 1.f};
    // The world matrices as last worked out, each computed the same way as afresh: most objects
    // never move, and the renderer and the game ask for their poses every frame.
    mutable Matrix4 localToWorld_{};
    mutable Matrix4 worldToLocal_{};
    mutable bool localToWorldKept_ = false;
    mutable bool worldToLocalKept_ = false;
};

}  // namespace engine
