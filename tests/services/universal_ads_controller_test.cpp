/*
 * Drives the ad controller through scenes made by content::BuildDemoAdScreen, letting the engine's
 * scripted clock play the clips in place of real time. The tests judge the controller by three
 * things: the order of callbacks kept in `calls`, which of its scene objects are visible, and the
 * error lines logged. `ads` is null until a test builds its scene, so building comes before any
 * use of it. The last test installs a platform whose decoder produces plain sky frames, and
 * follows them into the ad screen's picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/demo_ad_screen.h"
#include "engine/ui/button.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/video/video_decoder.h"
#include "services/ads/universal_ads_controller.h"
#include "services/network/network_reachability_controller.h"
#include "support/engine_fixture.h"

using namespace engine;
using com::velmor::gameplay::service::NetworkReachabilityController;
using com::velmor::gameplay::service::UniversalAdsController;

namespace {

class UniversalAdsControllerTest : public testing_support::EngineTest {
protected:
    // A clip of the given length with no file: the player's clock alone ends it.
    UniversalAdsController* Build(double clipSeconds, bool demoNetwork = true) {
        // The network flag is set while the scene is being built, so it is in place before the
        // first frame runs. That one frame is enough for the ads to be ready when the demo network
        // is on.
        LoadTestScene([&] {
            ads = content::BuildDemoAdScreen(std::make_shared<VideoClip>("ad", clipSeconds));
            ads->enableDebugAdNetwork = demoNetwork;
        });
        RunFrames(1);
        return ads;
    }
    // An empty handle counts as hidden, so a false result alone does not prove that the object
    // exists.
    bool Shown(const Handle<SceneObject>& o) const { return o && o->activeInHierarchy(); }
    // The object must exist and carry a Button; neither is checked here.
    void Press(const Handle<SceneObject>& o) { o->GetComponent<Button>()->Press(); }
    // The callback keeps the pointer, not a copy of the text, so pass string literals. It also
    // writes into this fixture and must not run after the fixture is gone.
    UniversalAdsController::AdCallback Record(const char* what) {
        return [this, what] { calls.push_back(what); };
    }

    UniversalAdsController* ads = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(UniversalAdsControllerTest, WithoutTheDemoNetworkNothingIsReadyAndShowsAreRefused) {
    LoadTestScene([] { SceneObject::Create("Network")->AddComponent<NetworkReachabilityController>(); });
    auto* network = NetworkReachabilityController::Instance.get();
    ASSERT_NE(network, nullptr);
    // The pointer is read again at the end of the test, after Build has loaded another scene, so
    // the object has to outlive the scene it was created in.
    network->gameObject().KeepAlive();
    Build(3.0, false);
    ads->showBannerAd = true;
    EXPECT_FALSE(ads->IsInterstetialAdReady());
    EXPECT_FALSE(ads->IsRewardedVideoAdReady());
    EXPECT_FALSE(ads->IsBannerAdReady());
    ads->ShowInterstetialAd(Record("closed"), Record("skipped"));
    ads->ShowRewardVideoAd(Record("completed"), Record("skipped"), Record("closed"));
    // Five seconds is longer than the 3 s clip, so a callback tied to the clip's end would have
    // come by now.
    RunSeconds(5.0);
    EXPECT_EQ(LinesOf(LogType::Error),
              (std::vector<std::string>{
                  "'InterstetialAd' not ready yet. Please use 'IsInterstetialAdReady' to ensure to show your ad",
                  "'RewardedVideAd' not ready yet. Please use 'IsRewardedVideoAdReady' to ensure to show your ad"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Shown(ads->cameraReference));
    // The start-up waits on the network twice: for the ads, then for the banner.
    EXPECT_EQ(network->ReachableEvents().size(), 2u);
}

TEST_F(UniversalAdsControllerTest, AShortInterstitialNeverOffersSkipAndIsReadyAgainAfterItsPreparation) {
    Build(3.0);
    ASSERT_TRUE(ads->IsInterstetialAdReady());
    EXPECT_EQ(ads->gameObject().GetComponent<VideoPlayer>()->clip, ads->videoAdClip);
    EXPECT_EQ(ads->afterAdImageReference->GetComponent<Image>()->spriteName, ads->afterAdSprite);
    ads->ShowInterstetialAd(Record("closed"), Record("skipped"));
    EXPECT_TRUE(Shown(ads->cameraReference));
    EXPECT_FALSE(ads->IsInterstetialAdReady());
    EXPECT_TRUE(ads->IsRewardedVideoAdReady());
    bool skipEverShown = false;
    // 240 frames of 1/60 s make 4 s, one second past the clip's end. The button is looked at after
    // every frame, because a check at the end would miss one that appeared and went away again.
    for (int i = 0; i < 60 * 4; ++i) {
        RunFrames(1);
        skipEverShown = skipEverShown || Shown(ads->skipButtonReference);
    }
    EXPECT_FALSE(skipEverShown);
    EXPECT_TRUE(Shown(ads->closeButtonReference));
    EXPECT_TRUE(Shown(ads->afterAdImageReference));
    // The end of the clip reports nothing for an interstitial; "closed" waits for the button.
    EXPECT_TRUE(calls.empty());
    Press(ads->closeButtonReference);
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(Shown(ads->cameraReference));
    EXPECT_TRUE(Logged("DemoVideoAd - NotReady"));
    // The preparation counts from the close, not from the clip's end about a second earlier. The
    // two waits test 0.1 s on either side of the configured duration.
    RunSeconds(ads->durationForPrepearingVideoAd - 0.1);
    EXPECT_FALSE(ads->IsInterstetialAdReady());
    RunSeconds(0.2);
    EXPECT_TRUE(ads->IsInterstetialAdReady());
    EXPECT_TRUE(Logged("DemoVideoAd - Ready"));
}

TEST_F(UniversalAdsControllerTest, ARewardedVideoWatchedToItsEndCompletesOnceBeforeTheClose) {
    Build(3.0);
    ads->ShowRewardVideoAd(Record("completed"), Record("skipped"), Record("closed"));
    // 2.5 s is still inside the 3 s clip; the next 1.5 s bring the total to 4 s, past its end.
    RunSeconds(2.5);
    EXPECT_TRUE(calls.empty());
    RunSeconds(1.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"completed"}));
    EXPECT_TRUE(Shown(ads->closeButtonReference));
    // Leaves the end screen open for another clip length, to show that the completion is not
    // reported again.
    RunSeconds(3.0);
    EXPECT_EQ(calls.size(), 1u);
    Press(ads->closeButtonReference);
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "closed"}));
    EXPECT_FALSE(ads->IsRewardedVideoAdReady());
    RunSeconds(ads->durationForPrepearingRewardVideoAd + 0.1);
    EXPECT_TRUE(ads->IsRewardedVideoAdReady());
}

TEST_F(UniversalAdsControllerTest, SkippingAfterFiveSecondsTellsSkippedNeverCompletedThenClosed) {
    struct Case {
        bool interstitial;
        bool skipOffered;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        calls.clear();
        // At 8 s the clip is still running when it is skipped at about 5.2 s, so the skip is what
        // stops the player.
        Build(8.0);
        if (c.interstitial) ads->ShowInterstetialAd(Record("closed"), Record("skipped"));
        else ads->ShowRewardVideoAd(Record("completed"), Record("skipped"), Record("closed"));
        // The checks at 4.8 s and 5.2 s lie on either side of the five-second mark at which the
        // skip button appears.
        RunSeconds(4.8);
        EXPECT_FALSE(Shown(ads->skipButtonReference));
        RunSeconds(0.4);
        EXPECT_EQ(Shown(ads->skipButtonReference), c.skipOffered) << c.interstitial;
        // The rewarded video offers no skip; the player presses the controller's skip all the same.
        if (c.skipOffered) Press(ads->skipButtonReference);
        else ads->OnSkipButtonClicked();
        EXPECT_EQ(calls, (std::vector<std::string>{"skipped"}));
        EXPECT_FALSE(Shown(ads->skipButtonReference));
        EXPECT_TRUE(Shown(ads->closeButtonReference));
        EXPECT_FALSE(ads->gameObject().GetComponent<VideoPlayer>()->isPlaying());
        // Carries the time to about 10.2 s, beyond the clip's natural end at 8 s, where a late
        // "completed" would show up in `calls`.
        RunSeconds(5.0);
        Press(ads->closeButtonReference);
        EXPECT_EQ(calls, (std::vector<std::string>{"skipped", "closed"}));
        // A second controller removes itself while one is alive, so this one has to go, with a
        // frame run after it, before the next case builds its own.
        Destroy(&ads->gameObject());
        RunFrames(1);
    }
}

TEST_F(UniversalAdsControllerTest, AnAdOnScreenRefusesASecondShowAndASecondControllerRemovesItself) {
    Build(3.0);
    ads->ShowInterstetialAd();
    // A rewarded video stays ready while an interstitial is showing, so it is the ad on screen
    // that causes this refusal.
    ads->ShowRewardVideoAd(Record("completed"));
    EXPECT_EQ(LinesOf(LogType::Error).size(), 1u);
    RunSeconds(4.0);
    EXPECT_TRUE(calls.empty());
    UniversalAdsController* first = ads;
    // The result is dropped on purpose: `ads` and `first` keep pointing at the earlier controller,
    // which survives this scene load.
    LoadTestScene([&] { content::BuildDemoAdScreen(std::make_shared<VideoClip>("ad", 1.0)); }, "Later");
    RunFrames(1);
    EXPECT_EQ(UniversalAdsController::Instance.get(), first);
    EXPECT_EQ(SceneObject::Find("UniversalAdsController"), &first->gameObject());
}

// The platform's decoder as far as the ad screen can tell: six seconds of sky at the shipped
// clip's size, 30 frames a second.
class SkyDecoder : public VideoDecoder {
public:
    int width() const override { return 270; }
    int height() const override { return 480; }
    double duration() const override { return 6.0; }
    double frameRate() const override { return 30.0; }
    bool NextFrame(Texture& into, double& seconds, std::string&) override {
        // 180 frames at 30 a second fill the 6.0 s that duration() reports: frame 0 is stamped 0.0
        // s and frame 179 about 5.97 s. After that each call returns false and leaves the texture
        // alone.
        if (frame_ >= 180) return false;
        seconds = frame_++ / 30.0;
        into.width = width();
        into.height = height();
        // Four bytes a pixel: 270 x 480 x 4 = 518,400. The cast makes the whole product a size_t.
        into.rgba.resize(static_cast<size_t>(width()) * height() * 4);
        for (size_t i = 0; i < into.rgba.size(); i += 4)
            into.rgba[i] = 0x8f, into.rgba[i + 1] = 0xd0, into.rgba[i + 2] = 0xff, into.rgba[i + 3] = 0xff;
        ++into.version;
        return true;
    }

private:
    int frame_ = 0;
};

TEST_F(UniversalAdsControllerTest, TheShippedClipPlaysIntoTheAdScreensPicture) {
    // Kept as a copy so that it can be put back after another platform has been installed.
    const Platform before = *InstalledPlatform();
    Platform platform;
    std::string opened;
    platform.openVideo = [&opened](const std::string& path, std::string&) -> std::unique_ptr<VideoDecoder> {
        opened = path;
        return std::make_unique<SkyDecoder>();
    };
    InstallPlatform(platform);
    // Build is not used here because its clips have no file, and this test needs a path for
    // openVideo to receive.
    LoadTestScene([&] { ads = content::BuildDemoAdScreen(content::ShippedDemoAdClip()); });
    RunFrames(1);
    ads->ShowInterstetialAd();
    RunSeconds(1.0);
    Image* video = SceneObject::Find("AdVideo")->GetComponent<Image>();
    ASSERT_TRUE(video->texture);
    EXPECT_EQ(video->texture->width, 270);
    const Texture::Pixel sky = video->texture->At(10, 10);
    // The tolerance of 24 still tells the channels apart: red is 143 and blue 255, so swapping
    // them would fail both checks.
    EXPECT_NEAR(sky.b, 0xff, 24);
    EXPECT_NEAR(sky.r, 0x8f, 24);
    // Brings the total to 6.5 s, past the decoder's 6 s.
    RunSeconds(5.5);
    EXPECT_TRUE(Shown(ads->closeButtonReference));
    EXPECT_TRUE(LinesOf(LogType::Error).empty());
    EXPECT_EQ(opened, content::ShippedDemoAdClip()->path);
    // The test's openVideo writes to the local `opened`, so the earlier platform returns before
    // that string goes out of scope.
    InstallPlatform(before);
}
