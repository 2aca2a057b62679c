/*
 * Starts the analytics modules one at a time and checks when each reports ready, what it logs and
 * which events reach the event store. SetUp points the vendor runtime at a temporary folder before
 * the scene loads. A test then builds a module with Module, passes it to Start and moves the clock
 * on. Ready callbacks collect in `reported` in order of arrival, and Stored turns the saved events
 * into plain strings, so both can be compared as whole lists. Two parameterised suites repeat one
 * body over the tracking prompt's answers and over two application identifiers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "sdk/analytics/adjust_man.h"
#include "sdk/analytics/face_book_man.h"
#include "sdk/analytics/fire_base_man.h"
#include "sdk/analytics/ga_core.h"
#include "sdk/analytics/game_analytics_man.h"
#include "sdk/sdk_test_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "vendor/attribution/attribution_sdk.h"
#include "vendor/product_analytics/product_analytics_sdk.h"
#include "vendor/social/social_sdk.h"

using namespace BrivelSDK;

namespace {

// Modules started by hand, as the bootstrap starts them, with their calls stored in a folder.
class AnalyticsModulesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The settings must be in place before a module starts, because the start-up delays, the
        // test application's identifier and its tokens come from them. The folder path makes the
        // runtime keep its events where Stored can read them.
        sdk_testing::UseSettings("", folder.path());
        LoadTestScene([] {});
    }
    template <class M>
    M* Module() {
        return engine::SceneObject::Create("Module")->AddComponent<M>();
    }
    void Start(IBrivelInitiatable* m) {
        // Modules may report inside this call or frames later, so the callback only appends. The
        // order of `reported` is therefore the order of readiness, not of starting.
        m->InitializeSuperEarly(true, [this](IBrivelInitiatable* ready) { reported.push_back(ready); });
    }
    std::vector<std::string> Stored() {
        std::vector<std::string> out;
        // Each entry reads "sdk name parameters", for example "product_analytics initialize {}".
        // The JSON comes last, so the text from the first brace onward is the parameters; the
        // heartbeat test cuts its entries there.
        vendor::VendorRuntime::Current().pipeline()->store()->ForEach(
            [&](const vendor::StoredEvent& e) { out.push_back(e.sdk + " " + e.name + " " + e.parameters); });
        return out;
    }
    // A fixture object is built anew for each test, so no events carry over, and as a member the
    // folder already exists when SetUp asks for its path.
    testing_support::TempFolder folder;
    std::vector<IBrivelInitiatable*> reported;
};

TEST_F(AnalyticsModulesTest, ProductAnalyticsReportsReadyATenthOfAGameSecondAfterItsStart) {
    auto* ga = Module<GameAnalyticsMan>();
    bool templateBuilt = false;
    // The builder must be set before Start: the check right after Start, with no frame between,
    // expects it to have run already.
    ga->templateReference = {"GA", [&](engine::SceneObject&) { templateBuilt = true; }};
    Start(ga);
    EXPECT_TRUE(templateBuilt);
    engine::Time::SetTimeScale(0.f);
    RunSeconds(1.0);
    EXPECT_TRUE(reported.empty()) << "the start waits in game time";
    engine::Time::SetTimeScale(1.f);
    // Five frames make about 0.083 s, short of the 0.1 s wait; the two further frames below bring
    // it to about 0.117 s, just past it.
    RunFrames(5);  // 1/60 s each
    EXPECT_TRUE(reported.empty());
    RunFrames(2);
    ASSERT_EQ(reported, (std::vector<IBrivelInitiatable*>{ga}));
    EXPECT_TRUE(ga->IsReady());
    EXPECT_EQ(Stored(), (std::vector<std::string>{"product_analytics initialize {}"}));
    int again = 0;
    GACore::Init([&] { ++again; });
    EXPECT_EQ(again, 1) << "once initialised, a completion runs at once";
}

// One answer to the tracking prompt, with the severity and text of the log line it must produce.
struct OutcomeCase {
    vendor::TrackingAuthorization outcome;
    engine::LogType type;
    const char* line;
};
class TrackingOutcomeTest : public AnalyticsModulesTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(TrackingOutcomeTest, OnIosEveryAnswerToThePromptStartsAnalyticsAndIsLogged) {
    // The platform has to be set before Init, since waiting for the prompt is the behaviour of the
    // iOS path.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    bool done = false;
    GACore::Init([&] { done = true; });
    EXPECT_FALSE(done) << "waits for the prompt";
    // The answer is handed in directly and no frame runs, so the result does not depend on the
    // authorization delay in the settings.
    GACore::Instance()->OnTrackingAuthorization(GetParam().outcome);
    EXPECT_TRUE(done);
    EXPECT_TRUE(vendor::ProductAnalyticsSdk::Current().IsInitialized());
    // Comparing the full list for this severity also catches a duplicate line. A refusal such as
    // Denied logs an error, yet the two checks above still require the SDK to be initialised.
    EXPECT_EQ(LinesOf(GetParam().type), (std::vector<std::string>{GetParam().line}));
}
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TrackingOutcomeTest,
    ::testing::Values(OutcomeCase{vendor::TrackingAuthorization::Authorized, engine::LogType::Info,
                                  "<color=#8CD14F>GA log sent</color>"},
                      OutcomeCase{vendor::TrackingAuthorization::Denied, engine::LogType::Error, "GA : ATTListenerDenied"},
                      OutcomeCase{vendor::TrackingAuthorization::NotDetermined, engine::LogType::Error,
                                  "GA : ATTListenerNotDetermined"},
                      OutcomeCase{vendor::TrackingAuthorization::Restricted, engine::LogType::Warning,
                                  "GA : ATTListenerRestricted"}));

// One application to start: `name` becomes the test's suffix, `identifier` decides between test
// and released behaviour, and `stored` is the complete event list expected, in order.
struct AttributionCase {
    const char* name;
    const char* identifier;
    const char* token;
    std::vector<std::string> stored;
};
class AttributionStartTest : public AnalyticsModulesTest, public testing::WithParamInterface<AttributionCase> {};

// Each application is started for real, in an engine of its own: the released game starts with
// its own token and sends no test event.
TEST_P(AttributionStartTest, TheTestApplicationStartsWithTheTestTokenAndOneTestEventAndTheGameWithItsOwn) {
    const AttributionCase& c = GetParam();
    // Must come before the module is asked for its token, because the choice of token depends on
    // the identifier: "com.example.sdktest" is the settings' test application and gets the test
    // token.
    engine::Application::SetIdentifier(c.identifier);
    auto* adjust = Module<AdjustMan>();
    adjust->appToken = IDKeeper("aaaabbbbcccc", "ddddeeeeffff");
    // The token can be read before Start; the check after Start confirms that the same one reached
    // the SDK.
    EXPECT_EQ(adjust->activeAppToken(), c.token);
    Start(adjust);
    EXPECT_EQ(vendor::AttributionSdk::Current().appToken(), c.token);
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(AdjustMan::Instance.get(), adjust);
    EXPECT_TRUE(adjust->IsReady());
    EXPECT_EQ(reported.size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(
    Applications, AttributionStartTest,
    testing::Values(AttributionCase{"TestApplication", "com.example.sdktest", "k7wq2m9xz4rb",
                                    {"attribution start {\"environment\":\"production\"}",
                                     "attribution event {\"eventToken\":\"x4kq7z\"}"}},
                    AttributionCase{"TheGame", "com.velmor.bearrescue", "aaaabbbbcccc",
                                    {"attribution start {\"environment\":\"production\"}"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsModulesTest, AttributionHearsPauseAndResumeOnlyOnceReady) {
    auto* adjust = Module<AdjustMan>();
    adjust->appToken = IDKeeper("aaaabbbbcccc", "ddddeeeeffff");
    // This pause comes before Start, so the SDK must not hear of it. It is lifted again before
    // Start so that the later pause is a real change of state.
    engine().SetPaused(true);
    EXPECT_FALSE(vendor::AttributionSdk::Current().paused());
    engine().SetPaused(false);
    Start(adjust);
    engine().SetPaused(true);
    EXPECT_TRUE(vendor::AttributionSdk::Current().paused());
    engine().SetPaused(false);
    EXPECT_FALSE(vendor::AttributionSdk::Current().paused());
}

TEST_F(AnalyticsModulesTest, SocialReportsReadyWhenItsInitialisationCompletesAndFireBaseAtOnce) {
    auto* social = Module<FaceBookMan>();
    auto* fire = Module<FireBaseMan>();
    Start(social);
    Start(fire);
    // Social was started first but needs 0.5 s, while the other module reports inside Start, so
    // the list holds just the later starter.
    EXPECT_EQ(reported, (std::vector<IBrivelInitiatable*>{fire}));
    EXPECT_FALSE(fire->IsReady()) << "it never sets its own flag";
    // Slightly more than the 0.5 s `initSeconds` of the social settings.
    RunSeconds(0.55);
    EXPECT_EQ(reported, (std::vector<IBrivelInitiatable*>{fire, social}));
    EXPECT_TRUE(social->IsReady());
    // The full list shows that the second module stored no event of its own.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"social initialize {}", "social activate_app {}"}));
    auto* second = Module<FaceBookMan>();
    Start(second);
    EXPECT_EQ(reported.back(), second) << "an initialised SDK reports at once";
}

TEST_F(AnalyticsModulesTest, HeartbeatsCountByTwoEveryTwoSecondsWhileTheirSwitchIsOn) {
    auto* ga = Module<GameAnalyticsMan>();
    auto* social = Module<FaceBookMan>();
    ga->enableTestAnalytics = true;
    social->enableTestAnalytics = true;
    Start(ga);
    Start(social);
    // Beats fall at 0, 2 and 4 s, so 4.5 s covers three. The social count moves on only when an
    // event is sent: its beats at 2 and 4 s carry 0 and 2, not 2 and 4.
    RunSeconds(4.5);
    ga->enableTestAnalytics = false;
    social->enableTestAnalytics = false;
    // Long enough for two more beats, at 6 and 8 s; the lists below would show them if the switch
    // were read only at the start.
    RunSeconds(4.0);
    std::vector<std::string> design, app;
    for (const std::string& e : Stored()) {
        // `rfind` with position 0 can match only at the beginning, so this is a prefix test that
        // leaves out the initialise events.
        if (e.rfind("product_analytics design", 0) == 0) design.push_back(e.substr(e.find('{')));
        if (e.rfind("social app_event", 0) == 0) app.push_back(e.substr(e.find('{')));
    }
    EXPECT_EQ(design, (std::vector<std::string>{R"({"eventId":"testevent:timepassed:0"})",
                                                R"({"eventId":"testevent:timepassed:2"})",
                                                R"({"eventId":"testevent:timepassed:4"})"}));
    // The social SDK is initialised half a second in: its first beat (at 0 s) finds it not ready.
    EXPECT_EQ(app, (std::vector<std::string>{R"({"event":"time_passed","parameters":{"TP":"0"}})",
                                             R"({"event":"time_passed","parameters":{"TP":"2"}})"}));
    EXPECT_TRUE(Logged("<color=#29487d>FB log sent</color>"));
    EXPECT_TRUE(Logged("<color=#8CD14F>GA log sent</color>"));
}

}  // namespace
