#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/action_list.h"
#include "vendor/runtime/vendor_settings.h"

namespace BrivelSDK {

// Starts the product-analytics SDK once per process (after the tracking prompt on iOS) and
// tells those waiting for it.
class GACore {
public:
    static GACore* Instance() { return instance_.get(); }
    static bool enableModuleLogs;
    static std::string LogColorCode;

    engine::ActionList<> onInit;
    bool initialized = false;

    static void Init(std::function<void()> onInitialized);
    // The tracking prompt's answer (iOS).
    void OnTrackingAuthorization(vendor::TrackingAuthorization outcome);
    static void ResetStatics();

private:
    void InitializeAnalytics();
    static std::unique_ptr<GACore> instance_;
};

}  // namespace BrivelSDK
