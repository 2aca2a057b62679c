/*
 * Passes a component's lookups on to its owning object, and its enable changes and routines on to
 * the current engine.
 */
#include "engine/scene/component.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an owner, only the flag is stored.
    if (owner_ && !IsDestroyed()) Engine::Current().RefreshActivation(*owner_);
}

// Goes by enableCalled_, not by the enabled_ flag that SetEnabled stores.
bool Component::isActiveAndEnabled() const { return enableCalled_ && !IsDestroyed(); }

RoutineId Component::StartRoutine(SteppedRoutine routine) {
    // enabled_ is not checked, so a disabled component on an active object can still start
    // routines.
    if (IsDestroyed() || !owner_ || !owner_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because " + (owner_ ? owner_->name : std::string("the object")) +
                   " is inactive");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Engine::Current().routines().Stop(id); }
void Component::StopAllRoutines() { Engine::Current().routines().StopAll(this); }

}  // namespace engine
