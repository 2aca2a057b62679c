#pragma once
#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"

namespace com::velmor::core {

// Creates a process-wide service once: a component of type T on its own object named `name`,
// kept across scene loads and stored in `instance`. Nothing happens when `instance` is set.
template <class T>
void CreateKeptAliveService(engine::Handle<T>& instance, const char* name) {
    if (instance) return;
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->KeepAlive();
    instance = object->AddComponent<T>();
}

}  // namespace com::velmor::core
