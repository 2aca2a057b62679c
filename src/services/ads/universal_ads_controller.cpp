/*
 * Plays demo ads from a local video clip and tells the caller through callbacks how each ended.
 * OnStart either prepares the demo network or starts the routine that waits for the real network
 * to be reachable. A Show call stores its callbacks, and ShowDemoAd then marks that kind as used
 * and starts DemoAdController, which follows the video until it ends or is skipped. The close
 * button hides the ad, reports it and starts the wait that makes the kind ready again. Both kinds
 * share the player, the buttons and the flags for the current ad's kind and for a skip.
 */
#include "services/ads/universal_ads_controller.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/kept_alive_instance.h"
#include "services/network/network_reachability_controller.h"

namespace com::velmor::gameplay::service {

engine::Handle<UniversalAdsController> UniversalAdsController::Instance;
ENGINE_STATIC_RESET({ com::velmor::gameplay::service::UniversalAdsController::Instance = nullptr; });

void UniversalAdsController::OnCreate() { ClaimKeptAliveInstance(Instance, this); }

void UniversalAdsController::OnStart() {
    if (enableDebugAdNetwork) PrepareDemoAdNetwork();
    else StartRoutine(InitializeAdNetwork());
}

// No real network sits behind the front: its start-up holds only the places where one would
// react to the network coming back.
engine::SteppedRoutine UniversalAdsController::InitializeAdNetwork() {
    co_await engine::WaitForSeconds{1.f};
    // With showBannerAd set, the banner's callback follows a second later, so about two seconds
    // after the routine starts.
    WhenNetworkReachable(&UniversalAdsController::OnNetworkReachableForAds);
    co_await engine::WaitForSeconds{1.f};
    if (showBannerAd) EnableBannerAd();
}

void UniversalAdsController::EnableBannerAd() { WhenNetworkReachable(&UniversalAdsController::OnNetworkReachableForBanner); }

// The member pointer names the reaction to register, so ads and banner share one lookup. Without a
// reachability controller the error is logged and nothing is registered.
void UniversalAdsController::WhenNetworkReachable(void (UniversalAdsController::*callback)()) {
    NetworkReachabilityController* network = NetworkReachabilityController::Instance.get();
    if (!network) {
        engine::Log::Error("UniversalAdsController: no NetworkReachabilityController to wait for the network", this);
        return;
    }
    network->AddNetworkReachableEvent(NetworkCallback(this, callback), true, true);
}

// Makes both kinds ready at once, with no preparing time before the first ad. It adds click
// handlers without clearing earlier ones, so it is to run once per object; a second run would make
// each click count twice.
void UniversalAdsController::PrepareDemoAdNetwork() {
    m_IsDemoVideoAdReady = true;
    m_IsDemoRewardedVideoAdReady = true;
    if (afterAdImageReference)
        if (auto* image = afterAdImageReference->GetComponent<engine::Image>()) image->spriteName = afterAdSprite;
    m_VideoPlayerControllerForAds = gameObject().GetComponent<engine::VideoPlayer>();
    if (m_VideoPlayerControllerForAds) {
        // Keeps the clip from starting by itself, since DemoAdController is what starts it.
        m_VideoPlayerControllerForAds->playOnCreate = false;
        m_VideoPlayerControllerForAds->clip = videoAdClip;
    } else {
        engine::Log::Error("UniversalAdsController: no VideoPlayer on " + gameObject().name + " for the demo ads", this);
    }
    if (skipButtonReference)
        if (auto* button = skipButtonReference->GetComponent<engine::Button>())
            button->onClick.Add(this, &UniversalAdsController::OnSkipButtonClicked);
    if (closeButtonReference)
        if (auto* button = closeButtonReference->GetComponent<engine::Button>())
            button->onClick.Add(this, &UniversalAdsController::OnCloseButtonClicked);
}

void UniversalAdsController::ShowInterstetialAd(AdCallback closed, AdCallback skipped) {
    OnInterstetialAdClosedEvent = std::move(closed);
    OnInterstetialAdSkipedEvent = std::move(skipped);
    // Both kinds share one player and one camera, so a second ad waits for the first to close.
    if (!IsInterstetialAdReady() || isShowingAd()) {
        engine::Log::Error("'InterstetialAd' not ready yet. Please use 'IsInterstetialAdReady' to ensure to show your ad",
                           this);
        return;
    }
    ShowDemoAd(true);
}

void UniversalAdsController::ShowRewardVideoAd(AdCallback completed, AdCallback skipped, AdCallback closed) {
    OnRewardedVideoAdSuccessfullyCompletedEvent = std::move(completed);
    OnRewardedVideoAdSkipedEvent = std::move(skipped);
    OnRewardedVideoAdClosedEvent = std::move(closed);
    if (!IsRewardedVideoAdReady() || isShowingAd()) {
        engine::Log::Error("'RewardedVideAd' not ready yet. Please use 'IsRewardedVideoAdReady' to ensure to show your ad",
                           this);
        return;
    }
    ShowDemoAd(false);
}

// Readiness of the chosen kind is dropped here and comes back only after the ad is closed and its
// preparing time is over.
void UniversalAdsController::ShowDemoAd(bool interstitial) {
    (interstitial ? m_IsDemoVideoAdReady : m_IsDemoRewardedVideoAdReady) = false;
    // The shared skip and close handlers read this to tell whose callbacks to call: true stands
    // for an interstitial, false for a rewarded ad.
    m_IsAdvertisementVideoAd = interstitial;
    // Must be cleared before the routine starts, or a skip of the previous ad would end this one
    // straight away.
    m_IsAdvertisementAdStopedForecfully = false;
    StartRoutine(DemoAdController());
}

engine::SteppedRoutine UniversalAdsController::DemoAdController() {
    SetActive(cameraReference, true);
    SetActive(afterAdImageReference, false);
    SetActive(skipButtonReference, false);
    SetActive(closeButtonReference, false);
    engine::VideoPlayer* player = m_VideoPlayerControllerForAds.get();
    if (player) player->Play();
    // The loop below ends as soon as the player is not playing, so the player first gets half a
    // second to start.
    co_await engine::WaitForSeconds{0.5f};
    bool skipShown = false;
    // The handle is tested again on each round, because the player may have gone during the wait.
    // With no player the loop is passed over and the ad moves on to its closing stage.
    while (m_VideoPlayerControllerForAds && m_VideoPlayerControllerForAds->isPlaying() &&
           !m_IsAdvertisementAdStopedForecfully) {
        // Only interstitials offer a skip, and skipShown makes the button appear once. Since the
        // time is checked once per poll, it may appear up to about kPollSeconds late.
        if (m_IsAdvertisementVideoAd && !skipShown && m_VideoPlayerControllerForAds->time() >= kSkipAfterVideoSeconds) {
            SetActive(skipButtonReference, true);
            skipShown = true;
        }
        co_await engine::WaitForSeconds{kPollSeconds};
    }
    // A skip has already shown the close button and told its callback.
    if (m_IsAdvertisementAdStopedForecfully) co_return;
    if (m_IsAdvertisementVideoAd && skipShown) SetActive(skipButtonReference, false);
    if (m_VideoPlayerControllerForAds) m_VideoPlayerControllerForAds->Stop();
    SetActive(afterAdImageReference, true);
    SetActive(closeButtonReference, true);
    // The reward is reported when the video ends, before the player closes the ad. An interstitial
    // that runs to its end reports nothing until it is closed.
    if (!m_IsAdvertisementVideoAd) InvokeIfStored(OnRewardedVideoAdSuccessfullyCompletedEvent);
}

void UniversalAdsController::OnSkipButtonClicked() {
    SetActive(skipButtonReference, false);
    SetActive(closeButtonReference, true);
    SetActive(afterAdImageReference, true);
    // Tells DemoAdController that the stop was a skip. Without it the routine would take the
    // stopped player for a video that ran out and go through the normal ending.
    m_IsAdvertisementAdStopedForecfully = true;
    if (m_VideoPlayerControllerForAds) m_VideoPlayerControllerForAds->Stop();
    InvokeIfStored(m_IsAdvertisementVideoAd ? OnInterstetialAdSkipedEvent : OnRewardedVideoAdSkipedEvent);
}

// Serves both endings, a skip and a video that ran out. The closed callback is called before the
// preparing wait starts, so this kind is not yet ready again while the callback runs.
void UniversalAdsController::OnCloseButtonClicked() {
    SetActive(cameraReference, false);
    SetActive(closeButtonReference, false);
    SetActive(afterAdImageReference, false);
    if (m_IsAdvertisementVideoAd) {
        InvokeIfStored(OnInterstetialAdClosedEvent);
        StartRoutine(PrepeareDemoVideoAd());
    } else {
        InvokeIfStored(OnRewardedVideoAdClosedEvent);
        StartRoutine(PrepeareDemoRewardedVideoAd());
    }
}

engine::SteppedRoutine UniversalAdsController::PrepeareDemoVideoAd() {
    engine::Log::Info("DemoVideoAd - NotReady", this);
    co_await engine::WaitForSeconds{durationForPrepearingVideoAd};
    m_IsDemoVideoAdReady = true;
    engine::Log::Info("DemoVideoAd - Ready", this);
}

// Has its own duration and flag, so the two kinds become ready independently of each other.
engine::SteppedRoutine UniversalAdsController::PrepeareDemoRewardedVideoAd() {
    co_await engine::WaitForSeconds{durationForPrepearingRewardVideoAd};
    m_IsDemoRewardedVideoAdReady = true;
}

}  // namespace com::velmor::gameplay::service
