#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "loopback_collector.h"
#include "vendor/ad_mediation/ad_units.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"
#include "vendor/attribution/attribution_sdk.h"
#include "vendor/level_progress/level_progress_kit.h"
#include "vendor/product_analytics/product_analytics_sdk.h"
#include "vendor/runtime/main_thread_queue.h"
#include "vendor/runtime/vendor_runtime.h"
#include "vendor/social/social_sdk.h"

namespace {

using namespace std::chrono_literals;

// The base for every test; a patch given to Configure is laid over it. An empty block such as
// levelProgress still leaves its vendor on, whereas null turns it off.
const std::string kSettings = R"({
  "adMediation": {"sdkKey": "Qw7tRbN3ckZp0HvA2mXyE8sJd4LfUo9GiKq1VnTa6WzCe5Yx-Hb3Mg7RpLs2Du8Nf4Jk0Oh1Ta9Vc6Ei3Bw5Xq",
                  "initSeconds": 0.5, "consentDialogState": "applies"},
  "productAnalytics": {"authorizationSeconds": 0.25, "authorization": "denied"},
  "attribution": {"testApplicationId": "com.example.test",
                  "appToken": {"android": "aaaabbbbcccc", "ios": "ddddeeeeffff"},
                  "testAppToken": {"android": "k7wq2m9xz4rb", "ios": "t3vn8p1hy6ds"},
                  "testEventToken": {"android": "x4kq7z", "ios": "m2rw5t"}},
  "social": {"appId": "1234", "initSeconds": 1.0},
  "levelProgress": {}
})";

// The stand-ins in a fresh engine, recording into a fresh data folder.
class StandInsTest : public testing_support::EngineTest {
protected:
    // The settings' error lines.
    std::vector<std::string> Configure(const std::string& patch = "") {
        std::vector<std::string> errors;
        vendor::VendorRuntime::Current().Configure(vendor::VendorSettings::Parse(kSettings, patch, errors),
                                                   folder.path());
        return errors;
    }
    std::vector<std::string> Stored() {
        std::vector<std::string> out;
        // The tests compare whole lists, so the order in which the store walks its rows counts as
        // well as their content.
        vendor::VendorRuntime::Current().pipeline()->store()->ForEach(
            [&](const vendor::StoredEvent& e) { out.push_back(e.sdk + " " + e.name + " " + e.parameters); });
        return out;
    }
    testing_support::TempFolder folder;
};

TEST_F(StandInsTest, TheAdMediationSdkReportsOnceAfterItsStartTimeWithTheConsentState) {
    Configure();
    vendor::AdMediationSdk& ads = vendor::AdMediationSdk::Current();
    std::vector<vendor::ConsentDialogState> reports;
    ads.OnSdkInitializedEvent.Add([&](const vendor::SdkConfiguration& c) { reports.push_back(c.consentDialogState); });
    ads.SetSdkKey(vendor::VendorRuntime::Current().settings().adMediation.sdkKey);
    ads.InitializeSdk();
    // The second call must not lead to a second report: the count is still one a full second after
    // the first arrived.
    ads.InitializeSdk();
    EXPECT_TRUE(reports.empty()) << "never during the call";
    // initSeconds is 0.5, so at 0.45 nothing may have come yet, and 0.1 later, at 0.55, the report
    // is due.
    RunSeconds(0.45);
    EXPECT_TRUE(reports.empty());
    RunSeconds(0.1);
    EXPECT_EQ(reports, (std::vector<vendor::ConsentDialogState>{vendor::ConsentDialogState::Applies}));
    RunSeconds(1.0);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(StandInsTest, TheAdMediationSdkRefusesAnotherKey) {
    Configure();
    vendor::AdMediationSdk& ads = vendor::AdMediationSdk::Current();
    int reports = 0;
    ads.OnSdkInitializedEvent.Add([&](const vendor::SdkConfiguration&) { ++reports; });
    ads.SetSdkKey("someone-elses-key");
    ads.InitializeSdk();
    // Twice the 0.5 s start time, so a report that was merely on its way would have arrived. The
    // refusal shows as a log line, not as an exception.
    RunSeconds(1.0);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(Logged("Ad mediation: the SDK key is not this app's; initialisation refused"));
}

// The stand-in used to serve ads all the same, so the caller's failure path never ran.
TEST_F(StandInsTest, NoAdLoadsOrBannerShowsUntilTheAdSdkHasInitialised) {
    // Three ways to stay uninitialised: a key that is refused, a start that never reports, and,
    // for the empty patch, no InitializeSdk call at all.
    for (const char* patch : {R"({"adMediation": {"sdkKey": "bad"}})", R"({"adMediation": {"neverReports": true}})", ""}) {
        SCOPED_TRACE(*patch ? patch : "never asked to initialise");
        Configure(R"({"adPlacements": {"fillRate": 1, "loadSeconds": 0.1}})");
        Configure(patch);
        vendor::AdMediationSdk& ads = vendor::AdMediationSdk::Current();
        ads.SetSdkKey(vendor::VendorRuntime::Current().settings().adMediation.sdkKey);
        if (*patch) ads.InitializeSdk();
        vendor::AdUnits& units = vendor::AdUnits::Current();
        std::vector<std::string> failed;
        int loaded = 0;
        units.OnInterstitialLoadFailedEvent.Add(
            [&](const std::string& unit, const vendor::AdError& e) { failed.push_back(unit + " " + e.message); });
        units.OnInterstitialLoadedEvent.Add([&](const std::string&) { ++loaded; });
        units.LoadInterstitial("inter");
        units.CreateBanner("banner", vendor::BannerPosition::BottomCenter);
        units.ShowBanner("banner");
        RunSeconds(1.0);
        EXPECT_EQ(loaded, 0);
        // The load is answered with exactly one failure, so a caller waiting for an outcome gets
        // one, while the banner simply stays hidden.
        EXPECT_EQ(failed, std::vector<std::string>{"inter SDK not initialized"});
        EXPECT_FALSE(units.IsInterstitialReady("inter"));
        EXPECT_FALSE(units.bannerShown());
        // The handlers hold references to failed and loaded, which end with this pass, so they are
        // taken off before the next pass loads again.
        units.OnInterstitialLoadFailedEvent.Clear();
        units.OnInterstitialLoadedEvent.Clear();
    }
}

TEST_F(StandInsTest, EveryCallIsStoredBeforeItReturnsAndEarlyCallsAreDropped) {
    Configure();
    vendor::ProductAnalyticsSdk& analytics = vendor::ProductAnalyticsSdk::Current();
    // Dropped with a warning because Initialize has not run yet; the repeated Initialize below
    // adds no second row either.
    analytics.NewDesignEvent("too:early");
    analytics.Initialize();
    analytics.Initialize();
    analytics.NewDesignEvent("level:1");

    vendor::AttributionSdk& attribution = vendor::AttributionSdk::Current();
    attribution.TrackEvent("early1");
    attribution.Start({"aaaabbbbcccc", vendor::AttributionEnvironment::Production, false});
    attribution.TrackEvent("x4kq7z");

    vendor::SocialSdk& social = vendor::SocialSdk::Current();
    social.LogAppEvent("early", std::nullopt, {});
    bool completed = false;
    social.Init([&] { completed = true; });
    // The social initSeconds is 1.0, so completion is due by 1.05; the event logged before Init is
    // lost, not kept until then.
    RunSeconds(1.05);
    ASSERT_TRUE(completed);
    social.ActivateApp();
    // A repeated activation leaves a single activate_app row.
    social.ActivateApp();
    social.LogAppEvent("time_passed", std::nullopt, {{"TP", "0"}});

    vendor::LevelProgressKit& kit = vendor::LevelProgressKit::Current();
    std::vector<std::string> heard;
    kit.OnReported.Add([&](const std::string& call, int level) { heard.push_back(call + " " + std::to_string(level)); });
    kit.GameStarted();
    kit.LevelStarted(5, 0, 0);
    kit.LevelCompleted(5, 0, 0);
    // Without a score the stored parameters have no score key at all, rather than a null.
    kit.LevelFailed(6, 0, std::nullopt);

    // No frame has run since the level calls, so a row that was only queued for later would be
    // missing here. The keys inside each object are in alphabetical order, as nlohmann::json keeps
    // them by default.
    EXPECT_EQ(Stored(), (std::vector<std::string>{
                            "product_analytics initialize {}",
                            "product_analytics design {\"eventId\":\"level:1\"}",
                            "attribution start {\"environment\":\"production\"}",
                            "attribution event {\"eventToken\":\"x4kq7z\"}",
                            "social initialize {}",
                            "social activate_app {}",
                            "social app_event {\"event\":\"time_passed\",\"parameters\":{\"TP\":\"0\"}}",
                            "level_progress game_start {}",
                            "level_progress level_start {\"attempt\":0,\"level\":5,\"score\":0}",
                            "level_progress level_complete {\"attempt\":0,\"level\":5,\"score\":0}",
                            "level_progress level_fail {\"attempt\":0,\"level\":6}",
                        }));
    // GameStarted takes no level, and its listeners get 0 in that place.
    EXPECT_EQ(heard, (std::vector<std::string>{"game start 0", "level start 5", "level complete 5", "level fail 6"}));
    // The three are the too:early design event, the early1 token and the early app event; the
    // repeated Initialize and ActivateApp calls give no warning.
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 3u) << "one per dropped early call";
}

TEST_F(StandInsTest, TheTrackingPromptAnswersOnTheMainThreadLater) {
    Configure();
    std::vector<vendor::TrackingAuthorization> answers;
    vendor::ProductAnalyticsSdk::Current().RequestTrackingAuthorization(
        [&](vendor::TrackingAuthorization a) { answers.push_back(a); });
    EXPECT_TRUE(answers.empty());
    // authorizationSeconds is 0.25, so 0.3 s is enough; the answer itself is the settings'
    // authorization value, denied.
    RunSeconds(0.3);
    EXPECT_EQ(answers, (std::vector<vendor::TrackingAuthorization>{vendor::TrackingAuthorization::Denied}));
}

TEST_F(StandInsTest, VendorsLeftOutBySettingsRecordNothingAndRefuseToStart) {
    // One error line for each of the four vendors taken out. Attribution and social then throw
    // when started, whereas product analytics and level progress accept their calls and store
    // nothing.
    EXPECT_EQ(Configure(R"({"attribution": {"appToken": null}, "social": {"appId": ""}, "productAnalytics": null,
                  "levelProgress": null})").size(), 4u);
    EXPECT_THROW(vendor::AttributionSdk::Current().Start({"", vendor::AttributionEnvironment::Production, false}),
                 std::runtime_error);
    EXPECT_THROW(vendor::SocialSdk::Current().Init([] {}), std::runtime_error);
    vendor::ProductAnalyticsSdk::Current().Initialize();
    vendor::LevelProgressKit::Current().LevelStarted(1, 0, 0);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(StandInsTest, AnAttributionStartSetToFailThrows) {
    Configure(R"({"attribution": {"startFails": true}})");
    // The token is the configured Android one, with which a start succeeds in the test of stored
    // calls, so startFails is what makes the difference.
    EXPECT_THROW(vendor::AttributionSdk::Current().Start({"aaaabbbbcccc", vendor::AttributionEnvironment::Production, false}),
                 std::runtime_error);
    EXPECT_FALSE(vendor::AttributionSdk::Current().started());
}

TEST_F(StandInsTest, ForgettingTheDeviceLeavesNoStoredEventsAndUploadsNothingMore) {
    testing_support::LoopbackCollector collector;
    // With idlePollMs at 20, the 100 ms wait at the end covers about five polls.
    Configure(R"({"pipeline": {"collectorUrl": ")" + collector.url() + R"(", "firstRetryMs": 5, "idlePollMs": 20}})");
    vendor::VendorRuntime::Current().pipeline()->ReleaseUploads();  // as the consent module does once allowed
    vendor::LevelProgressKit& kit = vendor::LevelProgressKit::Current();
    kit.GameStarted();
    kit.LevelStarted(1, 0, 0);
    // The ids are collected before the erase, because the store no longer holds these events
    // afterwards.
    std::set<std::string> sent;
    vendor::VendorRuntime::Current().pipeline()->store()->ForEach(
        [&](const vendor::StoredEvent& e) { sent.insert(e.id); });
    // The early events must be out before the erase, or the count at the end would depend on
    // timing: two ids here and the erasure request make three.
    ASSERT_TRUE(collector.WaitForAll(sent, 10s));

    std::string error;
    ASSERT_TRUE(vendor::AttributionSdk::Current().GdprForgetMe(error)) << error;
    // This call and the Initialize after it come once the device is forgotten, so neither may
    // leave a row, though both are stored in normal play.
    kit.LevelCompleted(1, 0, 0);
    vendor::ProductAnalyticsSdk::Current().Initialize();
    const std::vector<std::string> left = Stored();
    ASSERT_EQ(left.size(), 1u) << "only the erasure request";
    EXPECT_EQ(left[0].rfind("attribution forget_device", 0), 0u) << left[0];
    std::string forgetId;
    // One row is left, so the id assigned here is that of the erasure request.
    vendor::VendorRuntime::Current().pipeline()->store()->ForEach(
        [&](const vendor::StoredEvent& e) { forgetId = e.id; });
    // The erasure request itself still has to be delivered, so uploading may not simply stop at
    // the moment of the erase.
    ASSERT_TRUE(collector.WaitForAll({forgetId}, 10s));
    std::this_thread::sleep_for(100ms);  // several idle polls: nothing else may go out
    EXPECT_EQ(collector.ids().size(), sent.size() + 1);
}

}  // namespace
