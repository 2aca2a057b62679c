#pragma once
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "sdk/analytics/sdk_module.h"
#include "sdk/settings/id_keeper.h"

namespace BrivelSDK {

// Starts attribution; in the SDK's own test application it uses the test token and tracks one
// test event. Tells the attribution SDK when the application pauses and resumes.
class AdjustMan : public SdkModule {
public:
    static engine::Handle<AdjustMan> Instance;

    IDKeeper appToken;  // designer-set (from the SDK settings)

    static bool isTestMode();
    std::string activeAppToken();

    std::string LogColorCode() const override { return "4B5F81"; }
    void InitializeSuperEarly(bool hasConsent, ReadyCallback onModuleReadyToUse) override;
    void OnPause(bool paused) override;

private:
    const IDKeeper& appTokenTest();
    std::optional<IDKeeper> _appTokenTest;
};

}  // namespace BrivelSDK
