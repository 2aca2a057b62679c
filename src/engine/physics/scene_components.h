#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Every enabled component of type T on an active object, across the loaded scenes and the
// keep-alive scene, in scene order and depth first (the order a hierarchy draws in).
template <class T>
std::vector<T*> ActiveComponentsInScenes() {
    std::vector<T*> out;
    for (Scene* s : Engine::Current().scenes().scenesWithObjects())
        for (const auto& root : s->rootObjects())
            for (T* c : root->template GetComponentsInChildren<T>())
                if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

}  // namespace engine
