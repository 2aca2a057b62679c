#pragma once
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"

namespace com::velmor::gameplay::service {

// The services' singleton rule, for a creation hook: the first component becomes `instance`
// and its object survives scene loads; a later copy destroys its own object (at the frame's
// end). True when `self` is the instance.
template <class T>
bool ClaimKeptAliveInstance(engine::Handle<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        engine::Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    self->gameObject().KeepAlive();
    return true;
}

}  // namespace com::velmor::gameplay::service
