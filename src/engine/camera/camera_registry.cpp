#include "engine/camera/camera_registry.h"

#include <algorithm>

#include "engine/camera/camera.h"

namespace engine {

void CameraRegistry::Add(Camera& camera) {
    if (std::find(enabled_.begin(), enabled_.end(), &camera) == enabled_.end()) enabled_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) { std::erase(enabled_, &camera); }

Camera* CameraRegistry::Main() const {
    // The tag is a plain field a recipe may set at any time, so it is read here, not at Add.
    for (Camera* c : enabled_)
        if (c->gameObject().tag == "MainCamera") return c;
    return enabled_.empty() ? nullptr : enabled_.front();
}

}  // namespace engine
