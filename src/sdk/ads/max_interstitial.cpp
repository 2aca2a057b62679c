/*
 * Keeps a full-screen ad loading in the background and shows it on request once the quiet time
 * held by MAXMan has passed. SDK events drive the loading: a failed load is tried again after a
 * growing delay, while a failed display or a closed ad starts the next load at once. The handlers
 * capture this, so the object must live as long as those events can fire.
 */
#include "sdk/ads/max_interstitial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "sdk/ads/max_man.h"
#include "sdk/bootstrap/string_debug.h"
#include "sdk/centralizer/centralizer.h"
#include "vendor/ad_mediation/ad_units.h"

namespace BrivelSDK {

float RetryDelaySeconds(int retryAttempt) { return std::pow(2.f, static_cast<float>(std::min(6, retryAttempt))); }

MaxInterstitial::MaxInterstitial(std::string unit, std::function<void()> onComplete)
    : onShowComplete(std::move(onComplete)), adUnitId(std::move(unit)) {
    InitializeInterstitialAds();
}

void MaxInterstitial::InitializeInterstitialAds() {
    vendor::AdUnits& ads = vendor::AdUnits::Current();
    ads.OnInterstitialLoadedEvent.Add([this](const std::string&) { retryAttempt = 0; });
    ads.OnInterstitialLoadFailedEvent.Add([this](const std::string&, const vendor::AdError&) {
        // Raised before the delay is worked out, so the first failure waits 2 s rather than 1 s. A
        // successful load sets the count back to 0.
        ++retryAttempt;
        Centralizer::Add_DelayedAct([this] { LoadInterstitial(); }, RetryDelaySeconds(retryAttempt), false);
    });
    ads.OnInterstitialDisplayedEvent.Add([](const std::string&) {});
    // onShowComplete is not called here, so an ad that failed to display starts no quiet time.
    ads.OnInterstitialAdFailedToDisplayEvent.Add([this](const std::string&, const vendor::AdError&) { LoadInterstitial(); });
    ads.OnInterstitialClickedEvent.Add([](const std::string&) {});
    ads.OnInterstitialHiddenEvent.Add([this](const std::string&) {
        LoadInterstitial();
        if (onShowComplete) onShowComplete();
    });
    LoadInterstitial();
}

void MaxInterstitial::LoadInterstitial() { vendor::AdUnits::Current().LoadInterstitial(adUnitId); }

void MaxInterstitial::ShowAd() {
    // Uses the same real-time clock as MAXMan::QuietFor. With a quiet time ending at 115 and the
    // clock at 110, the request is refused with 5 s left.
    const float remaining = MAXMan::SkipInterstitialUntil() - engine::Time::realtimeSinceStartup();
    if (remaining > 0.f) {
        StringDebug::Log("Interstitial Ad requests will be skipped for the next " + StringDebug::Number(remaining) + " seconds",
                         MAXMan::kLogColor);
        MAXMan::onInterstitialRefused.Invoke(remaining);
        return;
    }
    vendor::AdUnits& ads = vendor::AdUnits::Current();
    if (ads.IsInterstitialReady(adUnitId)) ads.ShowInterstitial(adUnitId);
}

}  // namespace BrivelSDK
