#pragma once
#include "sdk/analytics/sdk_module.h"

namespace BrivelSDK {

// A module with nothing to start: it reports ready at once and never sets its own flag.
class FireBaseMan : public SdkModule {
public:
    std::string LogColorCode() const override { return "f5820d"; }
    void InitializeSuperEarly(bool, ReadyCallback onModuleReadyToUse) override {
        if (onModuleReadyToUse) onModuleReadyToUse(this);
    }
};

}  // namespace BrivelSDK
