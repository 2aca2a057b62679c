/*
 * Asks the attribution SDK to forget the device and, on failure, schedules another try through the
 * centralizer until one succeeds. One shared retry record holds the delay, the last error and the
 * attempt number.
 */
#include "sdk/consent/device_erasure.h"

#include <algorithm>
#include <string>

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "sdk/centralizer/centralizer.h"
#include "sdk/consent/gdpr_man.h"
#include "vendor/attribution/attribution_sdk.h"

namespace BrivelSDK {

namespace {
struct Retry {
    bool pending = false;
    float delay = DeviceErasure::kFirstRetrySeconds;
    std::string lastError;
    int attempt = 0;  // tells a stale delayed retry from the current one
};
Retry retry;

bool Attempt() {
    std::string error;
    if (vendor::AttributionSdk::Current().GdprForgetMe(error)) {
        // Said only after an earlier failure, so lastError has to be read before the record is
        // reset.
        if (!retry.lastError.empty()) engine::Log::Info("The device is forgotten now");
        GDPRMan::adjustForgot() = true;
        retry = Retry{};
        return true;
    }
    // The same error repeated in a row is logged once.
    if (error != retry.lastError)
        engine::Log::Error(error + "; nothing is uploaded, and the erase is tried again");
    retry.lastError = error;
    retry.pending = true;
    const int attempt = ++retry.attempt;
    Centralizer::Add_DelayedAct(
        [attempt] {
            if (retry.pending && retry.attempt == attempt) Attempt();
        },
        retry.delay, true);
    // Doubled after scheduling, so the waits run 1, 2, 4, 8, 16, 32, then 60 s, the cap replacing
    // 64.
    retry.delay = std::min(retry.delay * 2.f, DeviceErasure::kLongestRetrySeconds);
    return false;
}
}  // namespace

ENGINE_STATIC_RESET({ retry = {}; });

bool DeviceErasure::Begin() {
    if (retry.pending) return false;  // already being retried
    return Attempt();
}

bool DeviceErasure::pending() { return retry.pending; }

}  // namespace BrivelSDK
