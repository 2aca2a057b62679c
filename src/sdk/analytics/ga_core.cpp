/*
 * Starts product analytics through a single shared instance and queues callers until it is up. The
 * first Init creates the instance; on iOS the start waits for the tracking answer, elsewhere it
 * happens inside the call. Later calls either join onInit or are answered at once.
 */
#include "sdk/analytics/ga_core.h"

#include "engine/app/application.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "sdk/bootstrap/string_debug.h"
#include "vendor/product_analytics/product_analytics_sdk.h"

namespace BrivelSDK {

bool GACore::enableModuleLogs = true;
std::string GACore::LogColorCode = "8CD14F";
std::unique_ptr<GACore> GACore::instance_;
ENGINE_STATIC_RESET({ BrivelSDK::GACore::ResetStatics(); });

void GACore::ResetStatics() {
    // The values below repeat those of the definitions above, so a changed default has to be
    // changed in both places.
    instance_.reset();
    enableModuleLogs = true;
    LogColorCode = "8CD14F";
}

void GACore::Init(std::function<void()> onInitialized) {
    if (!instance_) {
        // The instance exists before the prompt is answered, so a second Init in the meantime
        // queues its callback and does not prompt again.
        instance_ = std::make_unique<GACore>();
        if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
            vendor::ProductAnalyticsSdk::Current().RequestTrackingAuthorization([](vendor::TrackingAuthorization o) {
                // The answer can come after a reset, when there is no instance left to tell.
                if (instance_) instance_->OnTrackingAuthorization(o);
            });
        } else {
            instance_->InitializeAnalytics();
        }
    }
    if (!instance_->initialized) {
        if (onInitialized) instance_->onInit.Add(std::move(onInitialized));
    } else if (onInitialized) {
        onInitialized();
    }
}

void GACore::InitializeAnalytics() {
    vendor::ProductAnalyticsSdk::Current().Initialize();
    onInit.Invoke();
    initialized = true;
}

void GACore::OnTrackingAuthorization(vendor::TrackingAuthorization outcome) {
    // Analytics starts whatever the answer was; the outcome only decides what is logged.
    InitializeAnalytics();
    switch (outcome) {
        case vendor::TrackingAuthorization::Authorized:
            if (enableModuleLogs) StringDebug::Log("GA log sent", LogColorCode);
            break;
        case vendor::TrackingAuthorization::Denied: engine::Log::Error("GA : ATTListenerDenied"); break;
        case vendor::TrackingAuthorization::NotDetermined: engine::Log::Error("GA : ATTListenerNotDetermined"); break;
        case vendor::TrackingAuthorization::Restricted: engine::Log::Warning("GA : ATTListenerRestricted"); break;
    }
}

}  // namespace BrivelSDK
