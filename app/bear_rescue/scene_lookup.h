#pragma once
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

// The first component of type T in any loaded scene, active or not; null when there is none.
template <class T>
T* FindInLoadedScenes() {
    for (engine::Scene* scene : engine::Engine::Current().scenes().loadedScenes())
        for (const auto& root : scene->rootObjects())
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}
