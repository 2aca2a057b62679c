/*
 * Plays the part of an ad network for the game, keeping a state for each ad unit. A full-screen ad
 * goes from idle through loading to ready, is shown, and returns to idle when closed, so each show
 * needs a new load. Results are posted to the main-thread queue as events, with rewarded ads on
 * their own lists and other formats on the interstitial ones. Banners take a shorter path, without
 * a timed load and without events.
 */
#include "vendor/ad_mediation/ad_units.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"
#include "vendor/ad_mediation/ad_overlays.h"
#include "vendor/runtime/main_thread_queue.h"
#include "vendor/runtime/vendor_runtime.h"

namespace vendor {

namespace {
const AdPlacementSettings& Settings() { return VendorRuntime::Current().settings().adPlacements; }
// The callbacks run after the posting method's arguments may be gone, so they capture the unit id
// by value. They also capture this, which must still exist when they run.
void Later(std::function<void()> callback, double seconds = 0.0) {
    MainThreadQueue::Current().Post(std::move(callback), seconds);
}
constexpr int kNoFill = 204;
constexpr int kNotInitialized = -5601;
constexpr int kDisplayFailed = -23;
}  // namespace

AdUnits& AdUnits::Current() { return engine::Engine::Current().Service<AdUnits>(); }

const char* AdUnits::Name(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

const char* AdUnits::Name(AdUnitState state) {
    switch (state) {
        case AdUnitState::Idle: return "idle";
        case AdUnitState::Loading: return "loading";
        case AdUnitState::Ready: return "ready";
        case AdUnitState::Failed: return "load failed";
        case AdUnitState::Showing: return "showing";
    }
    return "?";
}

// Spreads hits evenly instead of drawing at random: at rate 0.25 the sum reaches 1 on the fourth
// call, which returns true and takes 1 off. The small tolerance absorbs rounding, as ten additions
// of 0.1 end just below 1.
bool AdUnits::Spread::Next(double rate) {
    sum += rate;
    if (sum < 1.0 - 1e-9) return false;
    sum -= 1.0;
    return true;
}

void AdUnits::Record(const std::string& name, const std::string& adUnitId, AdFormat format) {
    // Read at each event, so a load request and its answer can carry different consent if it
    // changed in between.
    const bool consent = AdMediationSdk::Current().HasUserConsent();
    VendorRuntime::Current().Record(kSdkName, name,
                                    {{"adUnit", adUnitId}, {"format", Name(format)}, {"consent", consent}});
}

AdUnitState AdUnits::StateOf(const std::string& adUnitId) const {
    // Uses find, not the index operator, so asking about an unknown unit does not add it to the
    // table.
    auto it = units_.find(adUnitId);
    return it == units_.end() ? AdUnitState::Idle : it->second.state;
}

bool AdUnits::IsReady(const std::string& adUnitId) const { return StateOf(adUnitId) == AdUnitState::Ready; }

void AdUnits::Load(const std::string& adUnitId, AdFormat format) {
    Unit& unit = units_[adUnitId];
    unit.format = format;
    // Only an idle or failed unit goes on, so repeated calls neither start a second load nor
    // discard an ad that is ready.
    if (unit.state == AdUnitState::Loading || unit.state == AdUnitState::Ready || unit.state == AdUnitState::Showing)
        return;
    // As the real SDK does: nothing loads before it has initialised (or when it never can).
    if (!AdMediationSdk::Current().IsInitialized()) {
        // Failed rather than loading, so the same unit can be requested again once the SDK has
        // initialised. This refusal is not counted as a load.
        unit.state = AdUnitState::Failed;
        engine::Log::Warning(std::string("Ad mediation: ") + Name(format) + " load refused for " + adUnitId +
                             ": the SDK is not initialised");
        Later([this, adUnitId, format] {
            const AdError error{kNotInitialized, "SDK not initialized"};
            if (format == AdFormat::Rewarded) OnRewardedAdLoadFailedEvent.Invoke(adUnitId, error);
            else OnInterstitialLoadFailedEvent.Invoke(adUnitId, error);
        });
        return;
    }
    unit.state = AdUnitState::Loading;
    ++unit.loads;
    const bool consent = AdMediationSdk::Current().HasUserConsent();
    engine::Log::Info(std::string("Ad mediation: ") + Name(format) + " load requested for " + adUnitId +
                      (consent ? " (personalised: user consent given)" : " (not personalised: no user consent)"));
    Record("ad_load_requested", adUnitId, format);
    // Decided at the request, so the share follows the order of requests. At a fill rate of 0.5
    // the first load fails and the second fills.
    const bool fills = fill_.Next(Settings().fillRate);
    Later(
        [this, adUnitId, format, fills] {
            Unit& u = units_[adUnitId];
            // The answer counts only while the unit is still loading; otherwise it changes nothing
            // and raises no event.
            if (u.state != AdUnitState::Loading) return;
            if (fills) {
                // The state changes before the event goes out, so a listener may show the ad
                // straight from its handler. Likewise, a listener told of a failure may call Load
                // again at once.
                u.state = AdUnitState::Ready;
                ++u.fills;
                Record("ad_loaded", adUnitId, format);
                if (format == AdFormat::Rewarded) OnRewardedAdLoadedEvent.Invoke(adUnitId);
                else OnInterstitialLoadedEvent.Invoke(adUnitId);
            } else {
                u.state = AdUnitState::Failed;
                Record("ad_load_failed", adUnitId, format);
                const AdError error{kNoFill, "No Fill"};
                if (format == AdFormat::Rewarded) OnRewardedAdLoadFailedEvent.Invoke(adUnitId, error);
                else OnInterstitialLoadFailedEvent.Invoke(adUnitId, error);
            }
        },
        Settings().loadSeconds);
}

FullScreenAd& AdUnits::Screen() {
    // Made at the first show and reused, and made again if the object has been destroyed since.
    if (!screen_) screen_ = FullScreenAd::Create(*this);
    return *screen_;
}

void AdUnits::Show(const std::string& adUnitId, AdFormat format) {
    auto it = units_.find(adUnitId);
    // Showing a unit that is not ready only logs a warning; no display-failed event follows, so
    // callers should not wait for one.
    if (it == units_.end() || it->second.state != AdUnitState::Ready) {
        engine::Log::Warning(std::string("Ad mediation: ") + Name(format) + " " + adUnitId + " is not ready to show");
        return;
    }
    Unit& unit = it->second;
    // The failure share is asked first, so every attempt on a ready unit advances it, even with
    // the screen busy. There is one screen, so a second ad fails while another is showing.
    if (displayFailure_.Next(Settings().displayFailureRate) || (screen_ && screen_->showing())) {
        // The loaded ad is used up by the failure: the unit must be loaded again before the next
        // attempt.
        unit.state = AdUnitState::Idle;
        Record("ad_display_failed", adUnitId, format);
        Later([this, adUnitId, format] {
            const AdError error{kDisplayFailed, "Ad failed to display"};
            if (format == AdFormat::Rewarded) OnRewardedAdFailedToDisplayEvent.Invoke(adUnitId, error);
            else OnInterstitialAdFailedToDisplayEvent.Invoke(adUnitId, error);
        });
        return;
    }
    unit.state = AdUnitState::Showing;
    ++unit.shows;
    Record("ad_displayed", adUnitId, format);
    Screen().Present(adUnitId, format, Settings().closeAfterSeconds, Settings().rewardedSeconds);
    Later([this, adUnitId, format] {
        if (format == AdFormat::Rewarded) OnRewardedAdDisplayedEvent.Invoke(adUnitId);
        else OnInterstitialDisplayedEvent.Invoke(adUnitId);
    });
}

void AdUnits::AdClicked(const std::string& adUnitId) {
    // The caller passes only the unit id, so the format is the one stored by Load.
    const AdFormat format = units_[adUnitId].format;
    Record("ad_clicked", adUnitId, format);
    Later([this, adUnitId, format] {
        if (format == AdFormat::Rewarded) OnRewardedAdClickedEvent.Invoke(adUnitId);
        else OnInterstitialClickedEvent.Invoke(adUnitId);
    });
}

void AdUnits::AdWatchedToTheEnd(const std::string& adUnitId) {
    Record("ad_reward", adUnitId, AdFormat::Rewarded);
    const double revenue = Settings().revenuePerAd;
    // Reward and revenue go out in one callback, so the reward is always heard first. The unit's
    // state is left alone here; AdClosed ends the showing.
    Later([this, adUnitId, revenue] {
        OnRewardedAdReceivedRewardEvent.Invoke(adUnitId);
        OnRewardedAdRevenuePaidEvent.Invoke(adUnitId, revenue);
    });
}

void AdUnits::AdClosed(const std::string& adUnitId) {
    Unit& unit = units_[adUnitId];
    // Idle before the hidden event is posted, so a listener can load the next ad from its handler.
    unit.state = AdUnitState::Idle;
    const AdFormat format = unit.format;
    Record("ad_hidden", adUnitId, format);
    Later([this, adUnitId, format] {
        if (format == AdFormat::Rewarded) OnRewardedAdHiddenEvent.Invoke(adUnitId);
        else OnInterstitialHiddenEvent.Invoke(adUnitId);
    });
}

void AdUnits::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (!AdMediationSdk::Current().IsInitialized()) {
        engine::Log::Warning("Ad mediation: banner " + adUnitId + " refused: the SDK is not initialised");
        return;
    }
    Unit& unit = units_[adUnitId];
    unit.format = AdFormat::Banner;
    // A banner is ready at once: no fill rate or load time applies to it.
    unit.state = AdUnitState::Ready;
    bannerUnit_ = adUnitId;
    if (!banner_) banner_ = BannerStrip::Create(*this, adUnitId, position);
}

void AdUnits::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    // Has no effect until the banner exists, so the colour must be set after CreateBanner.
    if (adUnitId == bannerUnit_ && banner_ && banner_->background) banner_->background->color = color;
}

void AdUnits::ShowBanner(const std::string& adUnitId) {
    if (adUnitId != bannerUnit_ || !banner_) {
        engine::Log::Warning("Ad mediation: banner " + adUnitId + " was not created");
        return;
    }
    // Only a change from hidden to visible counts as a show, so this test must come before
    // SetActive; calling again while visible adds nothing.
    if (!banner_->gameObject().activeSelf()) {
        ++units_[adUnitId].shows;
        Record("banner_shown", adUnitId, AdFormat::Banner);
    }
    units_[adUnitId].state = AdUnitState::Showing;
    banner_->gameObject().SetActive(true);
}

void AdUnits::HideBanner(const std::string& adUnitId) {
    if (adUnitId != bannerUnit_ || !banner_) return;
    // The strip is kept and only switched off, so ShowBanner can bring it back without creating it
    // again.
    units_[adUnitId].state = AdUnitState::Ready;
    banner_->gameObject().SetActive(false);
}

bool AdUnits::bannerShown() const { return banner_ && banner_->gameObject().activeSelf(); }

void AdUnits::ShowMediationDebugger() {
    // The first call creates the debugger; later calls switch it between hidden and visible.
    if (!debugger_) {
        debugger_ = MediationDebugger::Create(*this);
        return;
    }
    debugger_->gameObject().SetActive(!debugger_->gameObject().activeSelf());
}

}  // namespace vendor
