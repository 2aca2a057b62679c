#pragma once
#include "engine/core/routine.h"
#include "sdk/analytics/sdk_module.h"

namespace BrivelSDK {

// Starts the social SDK and reports the app's activation; with its test switch on it sends a
// heartbeat app event every 2 s.
class FaceBookMan : public SdkModule {
public:
    bool enableTestAnalytics = false;  // designer-set

    std::string LogColorCode() const override { return "29487d"; }
    void InitializeSuperEarly(bool hasConsent, ReadyCallback onModuleReadyToUse) override;
    void OnStart() override;

private:
    void OnInitComplete(bool hasConsent, const ReadyCallback& onModuleReadyToUse);
    engine::SteppedRoutine Heartbeat();
};

}  // namespace BrivelSDK
