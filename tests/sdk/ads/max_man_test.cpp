/*
 * Checks how the ad component loads, shows, paces and retries ads against an ad SDK whose fill and
 * failure rates the tests set through JSON settings. Start brings up the SDK first, then the
 * component, and runs two frames so that the first loads are under way. Tests then use the static
 * show and hide calls and watch load counts, the ad on screen, log lines and callbacks.
 * Interstitial and rewarded ads share one quiet time, read through SkipInterstitialUntil, while
 * each keeps its own retry count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "sdk/ads/max_man.h"
#include "sdk/bootstrap/string_debug.h"
#include "sdk/sdk_test_settings.h"
#include "support/engine_fixture.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"
#include "vendor/ad_mediation/ad_overlays.h"
#include "vendor/ad_mediation/ad_units.h"

using namespace BrivelSDK;
using vendor::AdUnits;

namespace {

constexpr const char* kInterstitial = "inter-unit";
constexpr const char* kRewarded = "rewarded-unit";
constexpr const char* kBanner = "banner-unit";

// Rates of 0 and 1 take chance out of the tests: a fill rate of 0 fails the loads and 1 fills
// them. With loadSeconds at 0 a load answers within the next frames, so the waits measured below
// are the component's own. The 5 s and 6 s are the lengths that the interstitial and rewarded
// tests count on.
std::string Placements(double fillRate, double displayFailureRate = 0.0) {
    return R"({"adPlacements": {"fillRate": )" + std::to_string(fillRate) +
           R"(, "displayFailureRate": )" + std::to_string(displayFailureRate) +
           R"(, "loadSeconds": 0, "closeAfterSeconds": 5, "rewardedSeconds": 6}})";
}

class MAXManTest : public testing_support::EngineTest {
protected:
    MAXMan* Start(double fillRate, bool withUnits = true) {
        sdk_testing::UseSettings(Placements(fillRate));
        // As the bootstrap does first: the ad SDK serves nothing before it has initialised.
        vendor::AdMediationSdk& sdk = vendor::AdMediationSdk::Current();
        sdk.SetSdkKey(vendor::VendorRuntime::Current().settings().adMediation.sdkKey);
        sdk.InitializeSdk();
        // Initialisation takes initSeconds of game time; the extra 0.05 s lets the frame that
        // completes it run.
        RunSeconds(vendor::VendorRuntime::Current().settings().adMediation.initSeconds + 0.05);
        EXPECT_TRUE(sdk.IsInitialized());
        engine::SceneObject* o = engine::SceneObject::Create("MAX");
        o->KeepAlive();
        man = o->AddComponent<MAXMan>();
        // Without units the ids stay as constructed, which the component reports as not set up
        // when an ad is asked for.
        if (withUnits) {
            man->interstitialUnitID = IDKeeper(kInterstitial, kInterstitial);
            man->rewardedAdUnitID = IDKeeper(kRewarded, kRewarded);
            man->bannerAdUnitID = IDKeeper(kBanner, kBanner);
        }
        man->InitializeSuperEarly(true, [](IBrivelInitiatable*) {});
        RunFrames(2);
        return man;
    }
    // Changes the rates under a component that is already running; a retry that is already waiting
    // keeps its delay.
    void SetRates(double fillRate, double displayFailureRate = 0.0) {
        sdk_testing::UseSettings(Placements(fillRate, displayFailureRate));
    }
    int Loads(const char* unit) const { return AdUnits::Current().units().at(unit).loads; }
    // Runs frames until `unit` has been asked to load once more; the game time that took.
    double UntilNextLoad(const char* unit) {
        const int before = Loads(unit);
        const float start = engine::Time::time();
        // The limit of 70 * 60 = 4200 frames is 70 s at 60 frames a second, enough for the longest
        // wait of 64 s. If no load comes by then, the count check fails instead of the loop
        // running on.
        for (int frame = 0; frame < 70 * 60 && Loads(unit) == before; ++frame) RunFrames(1);
        EXPECT_EQ(Loads(unit), before + 1);
        return engine::Time::time() - start;
    }
    vendor::FullScreenAd* Screen() const {
        engine::SceneObject* o = engine::SceneObject::Find("FullScreenAd");
        return o ? o->GetComponent<vendor::FullScreenAd>() : nullptr;
    }
    // An overlay object alone is not enough; it must also be showing an ad.
    bool AdOnScreen() const { return Screen() && Screen()->showing(); }
    MAXMan* man = nullptr;
};

TEST_F(MAXManTest, LoadFailuresRetryWithDoublingDelaysUpToAMinuteAndALoadResetsThem) {
    Start(0.0);
    // Waits 1 to 6 are 2^1 to 2^6 seconds, and the seventh stays at 64. The first wait begins
    // during Start's two frames, which the 0.05 s tolerance covers.
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    for (double delay : expected) EXPECT_NEAR(UntilNextLoad(kInterstitial), delay, 0.05);

    SetRates(1.0);
    // The new rate does not start a load by itself: the pending retry still has to run out, and
    // its load is the first that can fill.
    UntilNextLoad(kInterstitial);
    RunFrames(2);
    EXPECT_EQ(AdUnits::Current().StateOf(kInterstitial), vendor::AdUnitState::Ready);
    EXPECT_EQ(MAXMan::interstitial->retryAttempt, 0);
    // A failed display reloads at once; that load fails, and the back-off starts again at 2 s.
    SetRates(0.0, 1.0);
    MAXMan::ShowInterstitial();
    RunFrames(2);
    // 2 s here, not 64, shows that the successful load cleared the earlier failures.
    EXPECT_NEAR(UntilNextLoad(kInterstitial), 2.0, 0.05);
}

TEST_F(MAXManTest, RewardedLoadFailuresRetryOnTheSameScheduleAndSayTheAttempt) {
    Start(0.0);
    MAXMan::rewarded->log = true;
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    for (double delay : expected) EXPECT_NEAR(UntilNextLoad(kRewarded), delay, 0.05);
    // No ad is shown in this test, so the attempt number in this line counts failed loads.
    EXPECT_TRUE(Logged("Ad failed to display... attempt 7"));
    SetRates(1.0);
    UntilNextLoad(kRewarded);
    RunFrames(2);
    EXPECT_EQ(MAXMan::rewarded->retryAttempt, 0);
    EXPECT_TRUE(Logged("AD loaded"));
}

TEST_F(MAXManTest, AnInterstitialInsideTheQuietTimeIsRefusedWithItsPacingLine) {
    Start(1.0);
    MAXMan::ShowInterstitial();
    ASSERT_TRUE(AdOnScreen());
    EXPECT_EQ(Screen()->countdown->text, "Close in 5");
    EXPECT_FALSE(Screen()->closeButton->gameObject().activeSelf()) << "no way out before the countdown";
    RunSeconds(5.1);
    ASSERT_TRUE(Screen()->closeButton->gameObject().activeSelf());
    Screen()->closeButton->Press();
    RunFrames(2);
    const float closedAt = engine::Time::realtimeSinceStartup();
    // The quiet time is 15 s of real time counted from the close, not from when the ad appeared.
    EXPECT_NEAR(MAXMan::SkipInterstitialUntil(), closedAt + 15.f, 0.1f);

    RunSeconds(5);
    // Cleared so that the refused request is the only source of the single line expected. About 5
    // of the 15 s are gone, which leaves just under 10, hence the text beginning with 9.9.
    logLines.clear();
    MAXMan::ShowInterstitial();
    EXPECT_FALSE(AdOnScreen());
    const std::vector<std::string> lines = LinesOf(engine::LogType::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("<color=#9a8ffd>Interstitial Ad requests will be skipped for the next 9.9", 0), 0u)
        << lines[0];

    // A paid rewarded ad extends the quiet time past the interstitial's.
    MAXMan::ShowRV([](bool) {});
    RunSeconds(6.2);
    // Read before the close button is pressed, so the new quiet time counts from the payment at
    // about 6 s. The 0.2 s tolerance covers the gap between that and this reading at 6.2 s.
    const float paidAt = engine::Time::realtimeSinceStartup();
    EXPECT_NEAR(MAXMan::SkipInterstitialUntil(), paidAt + 15.f, 0.2f);
    Screen()->closeButton->Press();
    RunSeconds(15.5);
    MAXMan::ShowInterstitial();
    EXPECT_TRUE(AdOnScreen()) << "after the quiet time the ad shows";
}

TEST_F(MAXManTest, ARewardedAdPaysOnlyWhenWatchedToTheEndAndAnswersOnce) {
    Start(1.0);
    std::vector<bool> answers;
    MAXMan::ShowRV([&](bool paid) { answers.push_back(paid); });
    ASSERT_TRUE(AdOnScreen());
    // Half of the 6 s a rewarded ad needs: it can be closed at this point, but the reward is lost.
    RunSeconds(3);
    Screen()->closeButton->Press();  // closed early
    RunFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(MAXMan::SkipInterstitialUntil(), 0.f) << "nothing paid, no quiet time";
    // One load from start-up and one after the close.
    EXPECT_EQ(Loads(kRewarded), 2) << "a closed ad reloads";

    // Gives the reload time to finish; without a ready ad the next request would be answered false
    // at once.
    RunFrames(2);
    MAXMan::ShowRV([&](bool paid) { answers.push_back(paid); });
    std::vector<bool> second;
    MAXMan::rewarded->log = true;
    // The overlapping request gets its own false straight away and must not replace the callback
    // of the first one, which is still owed its answer.
    MAXMan::ShowRV([&](bool paid) { second.push_back(paid); });
    EXPECT_EQ(second, std::vector<bool>{false}) << "one request at a time";
    EXPECT_TRUE(Logged("<color=#ff00ff>Previous request pending...</color>"));
    RunSeconds(6.5);
    EXPECT_EQ(Screen()->countdown->text, "Reward earned!");
    Screen()->closeButton->Press();
    RunFrames(2);
    // One answer for each of the two ads shown: false for the early close, true for the full
    // watch.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_GT(MAXMan::SkipInterstitialUntil(), 0.f);
}

TEST_F(MAXManTest, ARewardedRequestWithNoAdReadyAnswersFalseAtOnce) {
    Start(0.0);
    std::vector<bool> answers;
    MAXMan::ShowRV([&](bool paid) { answers.push_back(paid); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    // A request left pending would make later ones be refused as overlapping.
    EXPECT_FALSE(MAXMan::rewarded->requestPending);
}

TEST_F(MAXManTest, TheBannerFollowsItsDesiredStateAndAQuickShowThenHideNeverShowsIt) {
    Start(1.0);
    AdUnits& ads = AdUnits::Current();
    MAXMan::ShowBanner();
    MAXMan::HideBanner();
    // Longer than the wait after which a banner appears, as 1.05 s is enough for that below. By
    // then the desired state is hidden again, so the ad unit is never told to show.
    RunSeconds(2.5);
    EXPECT_EQ(ads.units().at(kBanner).shows, 0);
    MAXMan::ShowBanner();
    RunSeconds(1.05);
    EXPECT_TRUE(ads.bannerShown());
    // After a change the banner waits about a second before it looks at the desired state again.
    // Hiding inside that wait would take longer than the two frames allowed below.
    RunSeconds(1.05);  // past the wait that follows a change
    MAXMan::HideBanner();
    RunFrames(2);
    EXPECT_FALSE(ads.bannerShown()) << "a steady banner hears the change within a frame";
}

TEST_F(MAXManTest, PlacementsWithNoUnitSaySoAndTheRewardedOneAnswersFalse) {
    Start(1.0, false);
    std::vector<bool> answers;
    MAXMan::ShowInterstitial();
    MAXMan::ShowRV([&](bool paid) { answers.push_back(paid); });
    MAXMan::ShowBanner();
    MAXMan::HideBanner();
    // One error for each call, in call order, with both banner calls giving the same text.
    // Comparing the whole list also shows that start-up without units logs no error.
    EXPECT_EQ(LinesOf(engine::LogType::Error),
              (std::vector<std::string>{"interstitial AD not setup!", "rewarded AD not setup!", "banner AD not setup!",
                                        "banner AD not setup!"}));
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Missing units do not keep the component from becoming ready.
    EXPECT_TRUE(man->IsReady());
}

TEST_F(MAXManTest, EveryRequestCarriesThePlayersAdConsent) {
    // Set before Start because the first loads go out during it, and it is their log lines that
    // are checked.
    vendor::AdMediationSdk::Current().SetHasUserConsent(false);
    Start(1.0);
    EXPECT_TRUE(Logged("Ad mediation: interstitial load requested for inter-unit (not personalised: no user consent)"));
    EXPECT_TRUE(Logged("Ad mediation: rewarded load requested for rewarded-unit (not personalised: no user consent)"));
}

}  // namespace
