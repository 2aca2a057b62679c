/*
 * Creates the ad objects whose unit identifiers are valid and routes the static show and hide
 * calls to them. InitializeSuperEarly has to run first; before that the calls find no object and
 * log an error. The completion callbacks move skipInterstitialUntil forward, and MaxInterstitial
 * reads it to refuse requests that come too soon. The ad objects and that time are static, while
 * the gap lengths belong to the component and are reached through Instance.
 */
#include "sdk/ads/max_man.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "sdk/bootstrap/string_debug.h"
#include "sdk/centralizer/centralizer.h"
#include "vendor/ad_mediation/ad_units.h"

namespace BrivelSDK {

engine::Handle<MAXMan> MAXMan::Instance;
std::unique_ptr<MaxInterstitial> MAXMan::interstitial;
std::unique_ptr<MaxRewarded> MAXMan::rewarded;
std::shared_ptr<MaxBanner> MAXMan::banner;
float MAXMan::skipInterstitialUntil = 0.f;
engine::ActionList<float> MAXMan::onInterstitialRefused;
ENGINE_STATIC_RESET({
    BrivelSDK::MAXMan::onInterstitialRefused.Clear();
    BrivelSDK::MAXMan::Instance = nullptr;
    BrivelSDK::MAXMan::interstitial.reset();
    BrivelSDK::MAXMan::rewarded.reset();
    BrivelSDK::MAXMan::banner.reset();
    BrivelSDK::MAXMan::skipInterstitialUntil = 0.f;
});

void MAXMan::Log(LogLevel required, const std::string& line) const {
    if (Shows(ActiveLogLevel, required)) StringDebug::Log(line, kLogColor);
}

void MAXMan::InitializeSuperEarly(bool, ReadyCallback onModuleReadyToUse) {
    // Zero lies behind the running clock, so the first interstitial is not held back.
    skipInterstitialUntil = 0.f;
    Log(LogLevel::Important, "Max init");
    // A unit without a valid identifier is not created, and its show call then takes the error
    // path.
    if (interstitialUnitID.isValid())
        interstitial = std::make_unique<MaxInterstitial>(interstitialUnitID.id(), &MAXMan::OnInterstitialComplete);
    if (rewardedAdUnitID.isValid())
        rewarded = std::make_unique<MaxRewarded>(rewardedAdUnitID.id(), &MAXMan::OnRVComplete, false);
    // Created here but not shown: its wanted state starts as off until ShowBanner is called.
    if (bannerAdUnitID.isValid()) banner = MaxBanner::Create(bannerAdUnitID.id(), engine::Color{1.f, 1.f, 1.f, 1.f}, false);
    if (showMaxMediationDebugger)
        Centralizer::Add_DelayedAct([] { vendor::AdUnits::Current().ShowMediationDebugger(); }, 5.f, false);
    BuildTestCanvas();
    // Set before the callback, so a listener can already use the two Set_ methods, which do
    // nothing without an Instance.
    Instance = this;
    if (onModuleReadyToUse) onModuleReadyToUse(this);
    IsReady(true);
}

void MAXMan::BuildTestCanvas() {
    // The canvas is optional; each early return here leaves the ads themselves working.
    if (!adsTestCanvasTemplate) return;
    engine::SceneObject* canvas = engine::Instantiate(adsTestCanvasTemplate, &gameObject().transform());
    if (!canvas) return;
    helperCanvas = canvas->GetComponentInChildren<MAXAdsHelperCanvasController>(true);
    if (!helperCanvas) return;
    MAXAdsHelperCanvasController& c = *helperCanvas;
    if (c.testCanvas) c.testCanvas->SetActive(enableTestUI);
    if (c.bannerSafeZone) c.bannerSafeZone->SetActive(enableBannerSafeZone);
    // The buttons are wired even when enableTestUI is off, so activating the canvas later is
    // enough to use them.
    if (c.showBanner) c.showBanner->onClick.Add([] { ShowBanner(); });
    if (c.hideBanner) c.hideBanner->onClick.Add([] { HideBanner(); });
    if (c.showInterStitial) c.showInterStitial->onClick.Add([] { ShowInterstitial(); });
    if (c.showRV)
        c.showRV->onClick.Add([] {
            ShowRV([](bool success) {
                // The result arrives later, when the module may be gone, so Instance is checked
                // again.
                if (Instance)
                    Instance->Log(LogLevel::Important,
                                  std::string("RV completed with success result: ") + (success ? "True" : "False"));
            });
        });
}

void MAXMan::ShowInterstitial() {
    if (!interstitial) {
        engine::Log::Error("interstitial AD not setup!");
        return;
    }
    interstitial->ShowAd();
}

void MAXMan::ShowRV(std::function<void(bool)> onComplete) {
    if (!rewarded) {
        engine::Log::Error("rewarded AD not setup!");
        // The caller gets an answer even without a rewarded unit, so code waiting on the result
        // does not hang.
        if (onComplete) onComplete(false);
        return;
    }
    rewarded->ShowAd(std::move(onComplete));
}

void MAXMan::ShowBanner() {
    if (!banner) {
        engine::Log::Error("banner AD not setup!");
        return;
    }
    // This only records the wish; the banner's routine sends it to the SDK, up to about a second
    // later.
    banner->SetActive(true);
}

void MAXMan::HideBanner() {
    if (!banner) {
        engine::Log::Error("banner AD not setup!");
        return;
    }
    banner->SetActive(false);
}

void MAXMan::Set_MinimumInterstitialGap(float value) {
    // Applies from the next completed interstitial; a quiet time already running keeps its end.
    if (Instance) Instance->skipTimeBetweenInterstitials = value;
}

void MAXMan::Set_InterstitialSkipTimeAfterRV(float value) {
    if (Instance) Instance->skipTimeAfterRV = value;
}

void MAXMan::QuietFor(float seconds) {
    // Taking the maximum means a new quiet time can extend the current one but not shorten it.
    // With the end at 130 and the clock at 110, 15 s would give 125, so 130 stays.
    skipInterstitialUntil = std::max(skipInterstitialUntil, engine::Time::realtimeSinceStartup() + seconds);
}

// Handed to MaxInterstitial as its completion callback, so the gap is counted from the closing of
// the ad, not from its opening.
void MAXMan::OnInterstitialComplete() {
    if (Instance) QuietFor(Instance->skipTimeBetweenInterstitials);
}

void MAXMan::OnRVComplete() {
    if (Instance) QuietFor(Instance->skipTimeAfterRV);
}

}  // namespace BrivelSDK
