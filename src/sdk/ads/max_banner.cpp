/*
 * Shows or hides a bottom banner by comparing the wanted state with the one last sent to the ad
 * SDK. SetActive only changes a flag; the endless routine started by Create notices the difference
 * and makes the SDK call.
 */
#include "sdk/ads/max_banner.h"

#include "sdk/bootstrap/string_debug.h"
#include "sdk/centralizer/centralizer.h"
#include "vendor/ad_mediation/ad_units.h"

namespace BrivelSDK {

MaxBanner::MaxBanner(std::string unit, engine::Color backgroundColor, bool logOn)
    : log(logOn), bgColor(backgroundColor), adUnitId(std::move(unit)) {}

std::shared_ptr<MaxBanner> MaxBanner::Create(std::string adUnitId, engine::Color backgroundColor, bool log) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<MaxBanner> banner(new MaxBanner(std::move(adUnitId), backgroundColor, log));
    banner->InitializeBannerAds();
    Centralizer::Instance()->StartRoutine(ControlBannerRoutine(banner));
    return banner;
}

void MaxBanner::InitializeBannerAds() {
    vendor::AdUnits& ads = vendor::AdUnits::Current();
    ads.CreateBanner(adUnitId, vendor::BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor(adUnitId, bgColor);
}

// Static with the pointer taken by value, so the coroutine's own copy keeps the banner alive
// across each wait.
engine::SteppedRoutine MaxBanner::ControlBannerRoutine(std::shared_ptr<MaxBanner> banner) {
    const engine::WaitForSeconds second{1.f};
    for (;;) {
        vendor::AdUnits& ads = vendor::AdUnits::Current();
        if (banner->enabledSetByDeveloper != banner->sdkThinksEnabled) {
            banner->sdkThinksEnabled = banner->enabledSetByDeveloper;
            if (banner->sdkThinksEnabled) {
                if (banner->log) StringDebug::Log("<color='magenta'>Banner enabled</color>");
                ads.ShowBanner(banner->adUnitId);
            } else {
                if (banner->log) StringDebug::Log("<color='magenta'>Banner disabled</color>");
                ads.HideBanner(banner->adUnitId);
            }
            // Changes are at least a second apart. Switching off and on again within that second
            // leaves both flags equal, and no call is sent.
            co_await second;
        } else if (banner->sdkThinksEnabled) {
            // While shown, the flag is checked each frame, so a hide goes out quickly. In the off
            // branch below, a show may wait about a second.
            co_await engine::NextFrame{};
        } else {
            if (banner->log) StringDebug::Log("<color='magenta'>Banner disable enforced</color>");
            ads.HideBanner(banner->adUnitId);
            co_await second;
        }
    }
}

}  // namespace BrivelSDK
