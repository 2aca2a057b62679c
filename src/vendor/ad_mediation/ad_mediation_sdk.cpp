/*
 * Simulates the start of an ad SDK: an accepted key begins initialisation, and a delayed
 * main-thread task completes it and reports the consent state.
 */
#include "vendor/ad_mediation/ad_mediation_sdk.h"

#include "engine/core/engine.h"
#include "vendor/runtime/main_thread_queue.h"
#include "vendor/runtime/vendor_runtime.h"

namespace vendor {

AdMediationSdk& AdMediationSdk::Current() { return engine::Engine::Current().Service<AdMediationSdk>(); }

bool AdMediationSdk::available() const { return VendorRuntime::Current().settings().adMediation.available; }

void AdMediationSdk::InitializeSdk() {
    const VendorSettings::AdMediation& settings = VendorRuntime::Current().settings().adMediation;
    // initializing_ stays set once a key is accepted, so repeated calls post no second report;
    // after a refused key a later call may try again.
    if (!settings.available || initializing_ || initialized_) return;
    if (sdkKey_ != settings.sdkKey) {
        engine::Log::Error("Ad mediation: the SDK key is not this app's; initialisation refused");
        return;
    }
    initializing_ = true;
    if (settings.neverReports) return;
    const SdkConfiguration configuration{settings.consentDialogState};
    MainThreadQueue::Current().Post(
        [this, configuration] {
            // Set before the event, so listeners already see IsInitialized as true.
            initialized_ = true;
            OnSdkInitializedEvent.Invoke(configuration);
        },
        settings.initSeconds);
}

}  // namespace vendor
