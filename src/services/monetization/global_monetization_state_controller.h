/*
 * Gives other code one place to start or stop both boosts and to ask whether each is active.
 */
#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "services/monetization/ui_monetization_controller.h"

namespace com::velmor::gameplay::service {

// The game's two boosts, kept across scene loads, and whether each is active.
class GlobalMonetizationStateController : public engine::Component {
public:
    static engine::Handle<GlobalMonetizationStateController> Instance;

    // Designer-set.
    engine::Handle<UIMonetizationController> earningBooster;
    engine::Handle<UIMonetizationController> waterPowerBooster;

    void StartMonetization();
    void StopMonetization();
    // Reads the booster's stored flag, so a boost left over from an earlier run counts before
    // StartMonetization is called; an unset booster reads as inactive.
    bool IsCoinEarnBoostEnabled() const { return earningBooster && earningBooster->IsMonetizationActive(); }
    bool IsWaterBoostEnabled() const { return waterPowerBooster && waterPowerBooster->IsMonetizationActive(); }

    void OnCreate() override;
};

}  // namespace com::velmor::gameplay::service
