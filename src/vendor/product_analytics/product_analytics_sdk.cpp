/*
 * Forwards product-analytics calls to the vendor runtime, which records them as events. Initialize
 * has to come first, since it alone sets the flag that NewDesignEvent tests, and it does so only
 * when the settings made this vendor available. The tracking prompt needs no initialisation and
 * answers through the main thread queue.
 */
#include "vendor/product_analytics/product_analytics_sdk.h"

#include "engine/core/engine.h"
#include "vendor/runtime/main_thread_queue.h"
#include "vendor/runtime/vendor_runtime.h"

namespace vendor {

ProductAnalyticsSdk& ProductAnalyticsSdk::Current() { return engine::Engine::Current().Service<ProductAnalyticsSdk>(); }

bool ProductAnalyticsSdk::available() const { return VendorRuntime::Current().settings().productAnalytics.available; }

void ProductAnalyticsSdk::Initialize() {
    if (!available() || initialized_) return;
    initialized_ = true;
    VendorRuntime::Current().Record(kSdkName, "initialize");
}

void ProductAnalyticsSdk::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) {
    if (!available() || !listener) return;
    const VendorSettings::ProductAnalytics& settings = VendorRuntime::Current().settings().productAnalytics;
    // Copied now, so the listener hears the answer configured when it asked, even if the runtime
    // is reconfigured before it is due.
    const TrackingAuthorization answer = settings.authorization;
    MainThreadQueue::Current().Post([listener = std::move(listener), answer] { listener(answer); },
                                    settings.authorizationSeconds);
}

void ProductAnalyticsSdk::NewDesignEvent(const std::string& eventId) {
    if (!initialized_) {
        engine::Log::Warning("Product analytics: design event '" + eventId + "' before initialisation is dropped");
        return;
    }
    VendorRuntime::Current().Record(kSdkName, "design", {{"eventId", eventId}});
}

}  // namespace vendor
