#pragma once
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/engine_service.h"
#include "vendor/runtime/vendor_settings.h"

namespace vendor {

// What the ad-mediation SDK reports when its initialisation ends.
struct SdkConfiguration {
    vendor::ConsentDialogState consentDialogState = vendor::ConsentDialogState::Unknown;
};

// Stand-in for the ad-mediation SDK's start: it takes a key, initialises after the configured
// time and reports on the main thread with the consent-dialog state from the settings.
class AdMediationSdk : public engine::EngineService {
public:
    static AdMediationSdk& Current();

    engine::ActionList<const SdkConfiguration&> OnSdkInitializedEvent;

    // False when the settings gave no well-formed key: the game runs without ad mediation.
    bool available() const;
    void SetVerboseLogging(bool on) { verbose_ = on; }
    bool verboseLogging() const { return verbose_; }
    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    // Reports once, after the configured time; a key other than the configured one is refused
    // with an error and never reports, as the real service would refuse it.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

private:
    std::string sdkKey_;
    bool verbose_ = true;
    bool initializing_ = false;
    bool initialized_ = false;
};

}  // namespace vendor
