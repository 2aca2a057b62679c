#pragma once
#include <functional>
#include <string>

#include "engine/core/engine_service.h"
#include "vendor/runtime/vendor_settings.h"

namespace vendor {

// Stand-in for the product-analytics SDK: initialise, the iOS tracking prompt, design events.
// Every event is stored through the event pipeline before the call returns.
class ProductAnalyticsSdk : public engine::EngineService {
public:
    static constexpr const char* kSdkName = "product_analytics";
    static ProductAnalyticsSdk& Current();

    bool available() const;
    // Records "initialize" once.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // The player's answer comes on the main thread after the configured time.
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener);
    // Events before initialisation are refused with a warning, as the real SDK drops them.
    void NewDesignEvent(const std::string& eventId);

private:
    bool initialized_ = false;
};

}  // namespace vendor
