/*
 * Starts the attribution SDK with the token that fits the running application, then forwards pause
 * and resume to it. The choice rests on isTestMode, which compares the application identifier with
 * the configured test one and is asked again on each use. Forwarding waits for the ready flag,
 * which is set at the end of the start.
 */
#include "sdk/analytics/adjust_man.h"

#include "engine/app/application.h"
#include "engine/core/statics.h"
#include "sdk/bootstrap/brivel.h"
#include "vendor/attribution/attribution_sdk.h"
#include "vendor/runtime/vendor_runtime.h"

namespace BrivelSDK {

engine::Handle<AdjustMan> AdjustMan::Instance;
ENGINE_STATIC_RESET({ BrivelSDK::AdjustMan::Instance = nullptr; });

namespace {
const vendor::VendorSettings::Attribution& Settings() { return vendor::VendorRuntime::Current().settings().attribution; }
IDKeeper Keeper(const vendor::PlatformIds& ids) { return IDKeeper(ids.android, ids.ios); }
}  // namespace

bool AdjustMan::isTestMode() {
    // An empty test identifier means there is no test application, so it never matches, not even
    // an empty application identifier.
    const std::string& testId = Settings().testApplicationId;
    return !testId.empty() && engine::Application::identifier() == testId;
}

const IDKeeper& AdjustMan::appTokenTest() {
    // The keeper is built from the settings on first use and then kept for later calls.
    if (!_appTokenTest) _appTokenTest = Keeper(Settings().testAppToken);
    return *_appTokenTest;
}

std::string AdjustMan::activeAppToken() { return isTestMode() ? appTokenTest().id() : appToken.id(); }

void AdjustMan::InitializeSuperEarly(bool, ReadyCallback onModuleReadyToUse) {
    vendor::AttributionConfig config(activeAppToken(), vendor::AttributionEnvironment::Production, false);
    config.logLevel = vendor::AttributionLogLevel::Info;
    config.sendInBackground = false;
    config.eventBufferingEnabled = false;
    config.launchDeferredDeeplink = true;
    config.delayStart = 0.0;
    vendor::AttributionSdk& attribution = vendor::AttributionSdk::Current();
    attribution.Start(config);
    if (isTestMode()) attribution.TrackEvent(Keeper(Settings().testEventToken).id());
    Instance = this;
    if (onModuleReadyToUse) onModuleReadyToUse(this);
    // The flag is set after the callback, so IsReady() is still false while the callback runs.
    IsReady(true);
}

void AdjustMan::OnPause(bool paused) {
    if (!IsReady()) return;
    if (paused) vendor::AttributionSdk::Current().OnPause();
    else vendor::AttributionSdk::Current().OnResume();
}

}  // namespace BrivelSDK
