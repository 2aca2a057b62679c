#pragma once
#include <map>
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/engine_service.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"

namespace vendor {

class FullScreenAd;
class BannerStrip;
class MediationDebugger;

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class AdUnitState { Idle, Loading, Ready, Failed, Showing };
enum class BannerPosition { BottomCenter, TopCenter };

struct AdError {
    int code = 0;
    std::string message;
};

// The ad-mediation stand-in's ad units: loads that fill at the configured rate after the
// configured time, full-screen ads in the game window with a close button after a countdown, a
// rewarded ad that pays only when watched to the end, a banner strip, and the mediation
// debugger. Every event comes on the main thread; every request is logged and recorded with
// the player's ad consent.
class AdUnits : public engine::EngineService {
public:
    static constexpr const char* kSdkName = "ad_mediation";
    static AdUnits& Current();

    engine::ActionList<const std::string&> OnInterstitialLoadedEvent;
    engine::ActionList<const std::string&, const AdError&> OnInterstitialLoadFailedEvent;
    engine::ActionList<const std::string&> OnInterstitialDisplayedEvent;
    engine::ActionList<const std::string&, const AdError&> OnInterstitialAdFailedToDisplayEvent;
    engine::ActionList<const std::string&> OnInterstitialClickedEvent;
    engine::ActionList<const std::string&> OnInterstitialHiddenEvent;

    engine::ActionList<const std::string&> OnRewardedAdLoadedEvent;
    engine::ActionList<const std::string&, const AdError&> OnRewardedAdLoadFailedEvent;
    engine::ActionList<const std::string&> OnRewardedAdDisplayedEvent;
    engine::ActionList<const std::string&, const AdError&> OnRewardedAdFailedToDisplayEvent;
    engine::ActionList<const std::string&> OnRewardedAdClickedEvent;
    engine::ActionList<const std::string&> OnRewardedAdHiddenEvent;
    engine::ActionList<const std::string&> OnRewardedAdReceivedRewardEvent;
    engine::ActionList<const std::string&, double> OnRewardedAdRevenuePaidEvent;

    void LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, AdFormat::Interstitial); }
    bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) { Show(adUnitId, AdFormat::Interstitial); }
    void LoadRewardedAd(const std::string& adUnitId) { Load(adUnitId, AdFormat::Rewarded); }
    bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) { Show(adUnitId, AdFormat::Rewarded); }

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool bannerShown() const;

    // Opens (or closes, when open) the overlay listing every unit with its state.
    void ShowMediationDebugger();

    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        AdUnitState state = AdUnitState::Idle;
        int loads = 0;
        int fills = 0;
        int shows = 0;
    };
    const std::map<std::string, Unit>& units() const { return units_; }
    AdUnitState StateOf(const std::string& adUnitId) const;

    // What the on-screen ad reports back.
    void AdClicked(const std::string& adUnitId);
    void AdWatchedToTheEnd(const std::string& adUnitId);
    void AdClosed(const std::string& adUnitId);

    static const char* Name(AdFormat format);
    static const char* Name(AdUnitState state);

private:
    // An even spread of successes at a rate, so a rate of 0.5 fills every second load; it starts
    // half way, so a rate of 0.9 fills the first load and a rate of 0.05 fails the tenth show.
    struct Spread {
        double sum = 0.5;
        bool Next(double rate);
    };
    void Load(const std::string& adUnitId, AdFormat format);
    bool IsReady(const std::string& adUnitId) const;
    void Show(const std::string& adUnitId, AdFormat format);
    void Record(const std::string& name, const std::string& adUnitId, AdFormat format);
    FullScreenAd& Screen();

    std::map<std::string, Unit> units_;
    Spread fill_;
    Spread displayFailure_;
    engine::Handle<FullScreenAd> screen_;
    engine::Handle<BannerStrip> banner_;
    engine::Handle<MediationDebugger> debugger_;
    std::string bannerUnit_;
};

}  // namespace vendor
