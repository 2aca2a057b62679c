/*
 * Casts a physics ray and returns the first object hit, or null. Both public methods only build
 * the ray, through the pointer or along this object's forward direction, and share Cast for the
 * query.
 */
#include "input/raycast_system_tamrik.h"

#include "engine/camera/camera.h"
#include "engine/core/statics.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"

engine::Handle<RaycastSystemTamrik> RaycastSystemTamrik::instance;
ENGINE_STATIC_RESET({ RaycastSystemTamrik::instance = nullptr; });

// The latest component created takes over the static handle.
void RaycastSystemTamrik::OnCreate() { instance = this; }

engine::SceneObject* RaycastSystemTamrik::RaycastOnMouseClick() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("RaycastSystemTamrik: no main camera to cast the tap through", this);
        return nullptr;
    }
    return Cast(camera->ScreenPointToRay(engine::Input::mousePosition()), true);
}

engine::SceneObject* RaycastSystemTamrik::RaycastFromSceneObject() {
    return Cast(engine::Ray(transform().position(), transform().forward()), false);
}

engine::SceneObject* RaycastSystemTamrik::Cast(const engine::Ray& ray, bool announce) {
    engine::RaycastHit hit;
    // The distance is unlimited, so only layerForRaycast narrows down what can be hit.
    if (!engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, layerForRaycast)) {
        engine::Log::Debug("Did not Hit");
        return nullptr;
    }
    // Listeners run before the caller receives the object and are told only that something was
    // hit, not what.
    if (announce) actionOnRaycastHit.Invoke();
    engine::Log::Debug("Did Hit");
    return hit.gameObject();
}
