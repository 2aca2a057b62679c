#pragma once
#include <vector>

#include "engine/core/engine_service.h"

namespace engine {

class Camera;

// The cameras that are enabled on active objects, in the order they were enabled: the renderer
// and tap picking ask for the main camera every frame, which must not cost a walk of the scene.
class CameraRegistry : public EngineService {
public:
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // The first one on an object tagged "MainCamera", else the first one; null when none is.
    Camera* Main() const;

private:
    std::vector<Camera*> enabled_;
};

}  // namespace engine
