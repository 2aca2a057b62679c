/*
 * Converts between screen pixels, view space and world space, and builds the matching matrices for
 * drawing. Both conversions and the projection take their vertical extent from TanHalfView or
 * orthographicSize, so what is picked agrees with what is drawn. Enabling and disabling keep the
 * camera listed in the engine's CameraRegistry, which answers main().
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/camera_registry.h"
#include "engine/camera/screen.h"
#include "engine/core/engine.h"

namespace engine {
namespace {
Matrix4 FromGlm(const glm::mat4& g) {
    Matrix4 m;
    // The raw copy relies on Matrix4 holding sixteen contiguous floats in glm's column-major
    // order.
    std::memcpy(m.data(), glm::value_ptr(g), sizeof(float) * 16);
    return m;
}
}  // namespace

Camera* Camera::main() {
    return Engine::HasCurrent() ? Engine::Current().Service<CameraRegistry>().Main() : nullptr;
}

void Camera::OnEnable() { Engine::Current().Service<CameraRegistry>().Add(*this); }
void Camera::OnDisable() { Engine::Current().Service<CameraRegistry>().Remove(*this); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::TanHalfView() const {
    const float wide = framedAspect > 0.f ? aspect() / framedAspect : 1.f;
    // On a 1920x1080 screen framed for 9:16, wide is about 3.16; with maxWideZoom 1.5 it is cut to
    // 1.5 and the tangent falls to two thirds. The inner max keeps the upper bound from dropping
    // below 1, which std::clamp requires.
    const float zoom = std::clamp(wide, 1.f, std::max(maxWideZoom, 1.f));
    return std::tan(fieldOfView * 0.5f * kDeg2Rad) / zoom;
}

Vector3 Camera::ViewPointUnder(Vector3 sp) const {
    const float ndcX = sp.x / static_cast<float>(pixelWidth()) * 2.f - 1.f;
    const float ndcY = sp.y / static_cast<float>(pixelHeight()) * 2.f - 1.f;
    const float halfH = orthographic ? orthographicSize : TanHalfView() * sp.z;
    return {ndcX * halfH * aspect(), ndcY * halfH, sp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewPointUnder(sp);
}

Ray Camera::ScreenPointToRay(Vector3 sp) const {
    const Vector3 onNear = ScreenToWorldPoint({sp.x, sp.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    // In perspective the ray runs from the eye through the pixel's point, but starts on the near
    // plane.
    return Ray(onNear, onNear - transform().position());
}

Vector3 Camera::WorldToScreenPoint(Vector3 wp) const {
    const Transform& t = transform();
    const Vector3 v = Quaternion::Inverse(t.rotation()) * (wp - t.position());
    float halfH = orthographicSize;
    if (!orthographic) {
        // Behind the camera v.z is negative, which mirrors the image; the returned z lets a caller
        // tell.
        halfH = TanHalfView() * v.z;
        if (std::fabs(halfH) < 1e-12f) return {0.f, 0.f, v.z};  // on the camera plane: no image
    }
    const float ndcX = v.x / (halfH * aspect()), ndcY = v.y / halfH;
    return {(ndcX + 1.f) * 0.5f * static_cast<float>(pixelWidth()), (ndcY + 1.f) * 0.5f * static_cast<float>(pixelHeight()),
            v.z};
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Quaternion q = t.rotation();
    const Vector3 p = t.position();
    glm::mat4 camToWorld = glm::translate(glm::mat4(1.f), glm::vec3(p.x, p.y, p.z)) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    return FromGlm(glm::inverse(camToWorld));
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize, w = h * a;
        return FromGlm(glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane));
    }
    // The angle is rebuilt from TanHalfView rather than taken from fieldOfView, so the wide-screen
    // narrowing is included.
    return FromGlm(glm::perspectiveLH_NO(2.f * std::atan(TanHalfView()), a, nearClipPlane, farClipPlane));
}

}  // namespace engine
