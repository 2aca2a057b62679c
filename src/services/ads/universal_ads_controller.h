#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"

namespace com::velmor::gameplay::service {

// The ads front game code asks for interstitials and rewarded videos. Behind it, the demo ad
// network plays a clip full screen on the controller's own camera and video player, with a
// skip button (interstitials, after 5 s), an after-ad picture and a close button.
class UniversalAdsController : public engine::Component {
public:
    using AdCallback = std::function<void()>;  // empty: absent

    static engine::Handle<UniversalAdsController> Instance;

    // Designer-set.
    bool showTestAds = false;
    bool showBannerAd = false;
    bool enableDebugAdNetwork = false;
    float durationForPrepearingRewardVideoAd = 5.f;
    float durationForPrepearingVideoAd = 5.f;
    std::string afterAdSprite;
    std::shared_ptr<engine::VideoClip> videoAdClip;
    engine::Handle<engine::SceneObject> cameraReference;
    engine::Handle<engine::SceneObject> afterAdImageReference;
    engine::Handle<engine::SceneObject> skipButtonReference;
    engine::Handle<engine::SceneObject> closeButtonReference;

    bool IsInterstetialAdReady() const { return enableDebugAdNetwork && m_IsDemoVideoAdReady; }
    bool IsRewardedVideoAdReady() const { return enableDebugAdNetwork && m_IsDemoRewardedVideoAdReady; }
    bool IsBannerAdReady() const { return false; }
    void EnableBannerAd();

    void ShowInterstetialAd() { ShowInterstetialAd({}, {}); }
    void ShowInterstetialAd(AdCallback closed) { ShowInterstetialAd(std::move(closed), {}); }
    void ShowInterstetialAd(AdCallback closed, AdCallback skipped);
    void ShowRewardVideoAd() { ShowRewardVideoAd({}, {}, {}); }
    void ShowRewardVideoAd(AdCallback completed) { ShowRewardVideoAd(std::move(completed), {}, {}); }
    void ShowRewardVideoAd(AdCallback completed, AdCallback closed) {
        ShowRewardVideoAd(std::move(completed), {}, std::move(closed));
    }
    void ShowRewardVideoAd(AdCallback completed, AdCallback skipped, AdCallback closed);

    void InvokeSkippedEventForInterstetialAd() { InvokeIfStored(OnInterstetialAdSkipedEvent); }
    void InvokeClosedEventForInterstetialAd() { InvokeIfStored(OnInterstetialAdClosedEvent); }
    void InvokeSuccessfulEventForRewardVideoAd() { InvokeIfStored(OnRewardedVideoAdSuccessfullyCompletedEvent); }
    void InvokeSkippedEventForRewardVideoAd() { InvokeIfStored(OnRewardedVideoAdSkipedEvent); }
    void InvokeClosedEventForRewardVideoAd() { InvokeIfStored(OnRewardedVideoAdClosedEvent); }

    // What a player would press; also wired to the buttons.
    void OnSkipButtonClicked();
    void OnCloseButtonClicked();
    // An ad is on screen (from the show until the close).
    bool isShowingAd() const { return cameraReference && cameraReference->activeSelf(); }

    void OnCreate() override;
    void OnStart() override;

private:
    static constexpr float kPollSeconds = 0.1f;
    static constexpr double kSkipAfterVideoSeconds = 5.0;

    void PrepareDemoAdNetwork();
    void ShowDemoAd(bool interstitial);
    engine::SteppedRoutine InitializeAdNetwork();
    // Registered with the reachability controller, at once if connected and on every reconnection.
    void WhenNetworkReachable(void (UniversalAdsController::*callback)());
    void OnNetworkReachableForAds() {}
    void OnNetworkReachableForBanner() {}
    engine::SteppedRoutine DemoAdController();
    engine::SteppedRoutine PrepeareDemoVideoAd();
    engine::SteppedRoutine PrepeareDemoRewardedVideoAd();
    static void InvokeIfStored(const AdCallback& callback) {
        if (callback) callback();
    }
    static void SetActive(const engine::Handle<engine::SceneObject>& object, bool on) {
        if (object) object->SetActive(on);
    }

    engine::Handle<engine::VideoPlayer> m_VideoPlayerControllerForAds;
    bool m_IsAdvertisementVideoAd = false;
    bool m_IsAdvertisementAdStopedForecfully = false;
    bool m_IsDemoRewardedVideoAdReady = false;
    bool m_IsDemoVideoAdReady = false;
    bool m_IsBannerAdReady = false, m_IsInterstetialAdReady = false, m_IsRewardedVideoAdReady = false;
    AdCallback OnInterstetialAdSkipedEvent, OnInterstetialAdClosedEvent;
    AdCallback OnRewardedVideoAdSuccessfullyCompletedEvent, OnRewardedVideoAdSkipedEvent, OnRewardedVideoAdClosedEvent;
};

}  // namespace com::velmor::gameplay::service
