/*
 * Passes start and stop on to both boost controllers, skipping a booster that is not set, and
 * registers the surviving instance on creation.
 */
#include "services/monetization/global_monetization_state_controller.h"

#include "engine/core/statics.h"
#include "services/kept_alive_instance.h"

namespace com::velmor::gameplay::service {

engine::Handle<GlobalMonetizationStateController> GlobalMonetizationStateController::Instance;
ENGINE_STATIC_RESET({ com::velmor::gameplay::service::GlobalMonetizationStateController::Instance = nullptr; });

void GlobalMonetizationStateController::OnCreate() { ClaimKeptAliveInstance(Instance, this); }

void GlobalMonetizationStateController::StartMonetization() {
    if (earningBooster) earningBooster->StartMonetizationController();
    if (waterPowerBooster) waterPowerBooster->StartMonetizationController();
}

void GlobalMonetizationStateController::StopMonetization() {
    // This stops the offer loops, not a boost already won: its stored active flag stays as it is.
    if (earningBooster) earningBooster->StopMonetizationController();
    if (waterPowerBooster) waterPowerBooster->StopMonetizationController();
}

}  // namespace com::velmor::gameplay::service
