/*
 * Hands Brivel::InitialLoad to the start-up hooks, to run before the first scene.
 */
#include "sdk/sdk_startup.h"

#include "sdk/bootstrap/brivel.h"

namespace BrivelSDK {

void RegisterStartupHooks(engine::StartupHooks& hooks) {
    hooks.Register(engine::StartupPhase::BeforeFirstScene, "Brivel", [] { Brivel::InitialLoad(); });
}

}  // namespace BrivelSDK
