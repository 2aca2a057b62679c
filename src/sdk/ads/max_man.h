#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/scene/component.h"
#include "sdk/ads/max_ads_helper_canvas_controller.h"
#include "sdk/ads/max_banner.h"
#include "sdk/ads/max_interstitial.h"
#include "sdk/ads/max_rewarded.h"
#include "sdk/bootstrap/i_brivel_initiatable.h"
#include "sdk/bootstrap/log_level.h"
#include "sdk/settings/id_keeper.h"

namespace BrivelSDK {

// The ad module: an interstitial paced by a quiet time that follows every interstitial and
// every paid rewarded ad, a rewarded ad answering one request at a time, and a banner.
class MAXMan : public engine::Component, public IBrivelInitiatable {
public:
    static constexpr const char* kLogColor = "9a8ffd";

    LogLevel ActiveLogLevel = LogLevel::Important;
    bool showMaxMediationDebugger = false;
    bool enableTestUI = true;
    bool enableBannerSafeZone = false;
    float skipTimeBetweenInterstitials = 15.f;
    float skipTimeAfterRV = 15.f;
    IDKeeper interstitialUnitID;
    IDKeeper rewardedAdUnitID;
    IDKeeper bannerAdUnitID;
    engine::TemplateObject adsTestCanvasTemplate;
    engine::Handle<MAXAdsHelperCanvasController> helperCanvas;

    static engine::Handle<MAXMan> Instance;
    static std::unique_ptr<MaxInterstitial> interstitial;
    static std::unique_ptr<MaxRewarded> rewarded;
    static std::shared_ptr<MaxBanner> banner;
    static float SkipInterstitialUntil() { return skipInterstitialUntil; }
    // Heard when an interstitial request falls in the quiet time, with the seconds left.
    static engine::ActionList<float> onInterstitialRefused;

    static void ShowInterstitial();
    static void ShowRV(std::function<void(bool)> onComplete);
    static void ShowBanner();
    static void HideBanner();
    static void Set_MinimumInterstitialGap(float value);
    static void Set_InterstitialSkipTimeAfterRV(float value);

    std::string LogColorCode() const override { return kLogColor; }
    void InitializeSuperEarly(bool hasConsent, ReadyCallback onModuleReadyToUse) override;
    bool IsReady() const override { return isReady_; }
    void IsReady(bool ready) override { isReady_ = ready; }
    void ForceDisableLogs() override { ActiveLogLevel = LogLevel::None; }

    static float skipInterstitialUntil;

private:
    static void OnInterstitialComplete();
    static void OnRVComplete();
    static void QuietFor(float seconds);
    void Log(LogLevel required, const std::string& line) const;
    void BuildTestCanvas();

    bool isReady_ = false;
};

}  // namespace BrivelSDK
