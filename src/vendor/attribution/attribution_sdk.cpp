/*
 * Forwards attribution calls to the shared vendor runtime, which records them. Start must succeed
 * before TrackEvent records anything, while a forget request goes straight to the event pipeline
 * and does not need a start.
 */
#include "vendor/attribution/attribution_sdk.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "vendor/runtime/vendor_runtime.h"

namespace vendor {

AttributionSdk& AttributionSdk::Current() { return engine::Engine::Current().Service<AttributionSdk>(); }

bool AttributionSdk::available() const { return VendorRuntime::Current().settings().attribution.available; }

void AttributionSdk::Start(const AttributionConfig& config) {
    if (!available()) throw std::runtime_error("Attribution SDK is not configured");
    if (VendorRuntime::Current().settings().attribution.startFails)
        throw std::runtime_error("Attribution SDK refused to start");
    // A repeated start keeps the first token and records nothing, but the two settings checks
    // above still run and can throw.
    if (started_) return;
    started_ = true;
    appToken_ = config.appToken;
    VendorRuntime::Current().Record(
        kSdkName, "start",
        {{"environment", config.environment == AttributionEnvironment::Production ? "production" : "sandbox"}});
}

void AttributionSdk::TrackEvent(const std::string& eventToken) {
    if (!started_) {
        engine::Log::Warning("Attribution: event '" + eventToken + "' before the start is dropped");
        return;
    }
    VendorRuntime::Current().Record(kSdkName, "event", {{"eventToken", eventToken}});
}

bool AttributionSdk::GdprForgetMe(std::string& error) {
    EventPipeline* pipeline = VendorRuntime::Current().pipeline();
    // Without a pipeline this reports success and leaves `error` untouched; otherwise the result
    // is that of the pipeline's erase.
    return !pipeline || pipeline->ForgetDevice(error);
}

}  // namespace vendor
