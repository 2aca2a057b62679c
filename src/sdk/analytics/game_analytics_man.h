#pragma once
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "sdk/analytics/sdk_module.h"

namespace BrivelSDK {

// Starts product analytics a tenth of a second into the SDK's start; with its test switch on
// it sends a heartbeat design event every 2 s.
class GameAnalyticsMan : public SdkModule {
public:
    engine::TemplateObject templateReference;  // designer-set
    bool enableTestAnalytics = false;           // designer-set

    std::string LogColorCode() const override { return "8CD14F"; }
    void InitializeSuperEarly(bool hasConsent, ReadyCallback onModuleReadyToUse) override;
    void OnStart() override;

private:
    engine::SteppedRoutine Heartbeat();
};

}  // namespace BrivelSDK
