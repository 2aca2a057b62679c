#include "vendor/social/social_sdk.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "vendor/runtime/main_thread_queue.h"
#include "vendor/runtime/vendor_runtime.h"

namespace vendor {

SocialSdk& SocialSdk::Current() { return engine::Engine::Current().Service<SocialSdk>(); }

bool SocialSdk::available() const { return VendorRuntime::Current().settings().social.available; }

void SocialSdk::Init(std::function<void()> onInitComplete) {
    if (!available()) throw std::runtime_error("Social SDK is not configured");
    const VendorSettings::Social& settings = VendorRuntime::Current().settings().social;
    // A repeated call returns here and its callback is dropped, so only the first caller hears of
    // the completion.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    // `initializing_` is already set, so later calls return early too and the SDK stays
    // uninitialised.
    if (settings.neverCompletes) return;
    MainThreadQueue::Current().Post(
        [this, done = std::move(onInitComplete)] {
            // Set before the callback runs, so `done` can activate the app or log events at once.
            initialized_ = true;
            VendorRuntime::Current().Record(kSdkName, "initialize");
            if (done) done();
        },
        settings.initSeconds);
}

void SocialSdk::ActivateApp() {
    if (!initialized_ || activated_) return;
    activated_ = true;
    VendorRuntime::Current().Record(kSdkName, "activate_app");
}

void SocialSdk::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                            const std::map<std::string, std::string>& parameters) {
    if (!initialized_) {
        engine::Log::Warning("Social: app event '" + logEvent + "' before initialisation is dropped");
        return;
    }
    nlohmann::json fields = {{"event", logEvent}, {"parameters", parameters}};
    if (valueToSum) fields["valueToSum"] = *valueToSum;
    VendorRuntime::Current().Record(kSdkName, "app_event", fields);
}

}  // namespace vendor
