/*
 * Runs the load, show and answer cycle of one rewarded ad unit. The constructor subscribes to the
 * mediation events and requests the first load. ShowAd then parks the caller's callback behind
 * requestPending, and whichever of the reward, hidden or display-failure events comes first
 * answers it through Finish. The hidden and display-failure events also request the next load.
 */
#include "sdk/ads/max_rewarded.h"

#include "sdk/ads/max_interstitial.h"
#include "sdk/bootstrap/string_debug.h"
#include "sdk/centralizer/centralizer.h"
#include "vendor/ad_mediation/ad_units.h"

namespace BrivelSDK {

MaxRewarded::MaxRewarded(std::string unit, std::function<void()> seen, bool logOn)
    : log(logOn), seenRVSuccessfully(std::move(seen)), adUnitId(std::move(unit)) {
    InitializeRewardedAds();
}

void MaxRewarded::Log(const std::string& line) const {
    if (log) StringDebug::Log(line);
}

void MaxRewarded::InitializeRewardedAds() {
    vendor::AdUnits& ads = vendor::AdUnits::Current();
    ads.OnRewardedAdLoadedEvent.Add([this](const std::string&) {
        Log("AD loaded");
        retryAttempt = 0;
    });
    ads.OnRewardedAdLoadFailedEvent.Add([this](const std::string&, const vendor::AdError&) {
        ++retryAttempt;
        Log("Ad failed to display... attempt " + std::to_string(retryAttempt));
        // The first failure passes 1 to RetryDelaySeconds, the second in a row 2, until a load
        // succeeds and resets the count. The false measures the delay on engine time, not real
        // time.
        Centralizer::Add_DelayedAct([this] { LoadRewardedAd(); }, RetryDelaySeconds(retryAttempt), false);
    });
    ads.OnRewardedAdDisplayedEvent.Add([](const std::string&) {});
    ads.OnRewardedAdFailedToDisplayEvent.Add([this](const std::string&, const vendor::AdError&) {
        // The next load is requested before the caller is answered, so a callback that asks for
        // another ad finds it already on its way.
        LoadRewardedAd();
        Finish(false, "<color=#ff00ff>Ad failed to display...</color>");
    });
    ads.OnRewardedAdClickedEvent.Add([](const std::string&) {});
    ads.OnRewardedAdHiddenEvent.Add([this](const std::string&) {
        LoadRewardedAd();
        Finish(false, "<color=#ff00ff>Ad closed by user...</color>");
    });
    ads.OnRewardedAdReceivedRewardEvent.Add([this](const std::string&) {
        if (!requestPending) return;
        Log("<color=#ff55ff>Ad successful...</color>");
        // requestPending is still true here, so a ShowAd made from inside this callback is refused
        // as pending.
        if (seenRVSuccessfully) seenRVSuccessfully();
        Finish(true, nullptr);
    });
    ads.OnRewardedAdRevenuePaidEvent.Add([](const std::string&, double) {});
    LoadRewardedAd();
}

void MaxRewarded::LoadRewardedAd() {
    Log("AD load requested");
    vendor::AdUnits::Current().LoadRewardedAd(adUnitId);
}

// The first outcome after a show answers the request; later ones find nothing pending.
void MaxRewarded::Finish(bool rewarded, const char* line) {
    if (!requestPending) return;
    if (line) Log(line);
    // The request is cleared before the callback runs, because the callback may call ShowAd again
    // and clearing afterwards would wipe out that new request.
    requestPending = false;
    auto callback = std::move(requestedActionOnComplete);
    requestedActionOnComplete = nullptr;
    if (callback) callback(rewarded);
}

bool MaxRewarded::IsReady() const { return !requestPending && vendor::AdUnits::Current().IsRewardedAdReady(adUnitId); }

void MaxRewarded::ShowAd(std::function<void(bool)> onComplete) {
    vendor::AdUnits& ads = vendor::AdUnits::Current();
    std::string message;
    if (requestPending) message = "<color=#ff00ff>Previous request pending...</color>";
    else if (ads.IsRewardedAdReady(adUnitId)) {
        requestedActionOnComplete = std::move(onComplete);
        // The callback and flag are set before the show, so an event raised during the call
        // already finds the request.
        requestPending = true;
        ads.ShowRewardedAd(adUnitId);
        return;
    } else message = "<color=#ff00ff>Ad not ready...</color>";
    Log(message);
    // A refused call is answered false at once and leaves the callback of a pending request
    // untouched.
    if (onComplete) onComplete(false);
}

}  // namespace BrivelSDK
