/*
 * Starts analytics through GACore after a short delay and turns its completion into this module's
 * ready report. The heartbeat routine runs independently and polls the ready flag, so it sends
 * nothing before that report.
 */
#include "sdk/analytics/game_analytics_man.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "sdk/analytics/ga_core.h"
#include "sdk/centralizer/centralizer.h"
#include "vendor/product_analytics/product_analytics_sdk.h"

namespace BrivelSDK {

void GameAnalyticsMan::InitializeSuperEarly(bool, ReadyCallback onModuleReadyToUse) {
    // The bootstrap catches this exception, logs it and takes the module off its waiting list.
    if (!vendor::ProductAnalyticsSdk::Current().available())
        throw std::runtime_error("Product analytics SDK is not configured");
    if (templateReference) engine::Instantiate(templateReference);
    engine::Handle<GameAnalyticsMan> self = this;
    Centralizer::Add_DelayedAct(
        [self, onModuleReadyToUse] {
            // The component can disappear during the delay or while GACore waits for the tracking
            // answer, so the handle is checked after each wait.
            if (!self) return;
            // The log settings are copied before Init because GACore may log as part of its start.
            GACore::enableModuleLogs = self->enableModuleLogs;
            GACore::LogColorCode = self->LogColorCode();
            GACore::Init([self, onModuleReadyToUse] {
                if (!self) return;
                if (onModuleReadyToUse) onModuleReadyToUse(self.get());
                self->IsReady(true);
            });
        },
        0.1f, false);
}

void GameAnalyticsMan::OnStart() { StartRoutine(Heartbeat()); }

engine::SteppedRoutine GameAnalyticsMan::Heartbeat() {
    co_await engine::NextFrame{};
    int i = 0;
    while (enableTestAnalytics) {
        if (IsReady()) {
            vendor::ProductAnalyticsSdk::Current().NewDesignEvent("testevent:timepassed:" + std::to_string(i));
            i += 2;
            ModuleLog("GA log sent");
            co_await engine::WaitForSeconds{2.f};
        } else {
            // Until the module is ready the flag is checked each frame, and i stays at 0.
            co_await engine::NextFrame{};
        }
    }
}

}  // namespace BrivelSDK
