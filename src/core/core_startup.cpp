/*
 * Hooks the creation of two services into start-up before the first scene, the batched update
 * first because delays run as handlers of it.
 */
#include "core/core_startup.h"

#include "core/batched_update/batched_update.h"
#include "core/delay/central_delay.h"

namespace com::velmor::core {

void RegisterStartupHooks(engine::StartupHooks& hooks) {
    hooks.Register(engine::StartupPhase::BeforeFirstScene, "BatchedUpdate",
                   [] { BatchedUpdate::CreateSingletonReference(); });
    hooks.Register(engine::StartupPhase::BeforeFirstScene, "CentralDelay",
                   [] { CentralDelay::CreateSingletonReference(); });
}

}  // namespace com::velmor::core
