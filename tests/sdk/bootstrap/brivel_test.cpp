/*
 * Boots an engine with the Brivel bootstrap and fake modules, and follows it from the ad-mediation
 * report through the module starts and the progress bar to readiness and the next scene. Boot puts
 * settings, template, scenes and startup hooks in place before the engine boots, since the boot
 * uses them all. The tests then run frames and let the fake modules report, throw or stay silent.
 * Brivel's state is static, so it is read through the class, while `bar` and `loads` show what the
 * player would see.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "sdk/bootstrap/brivel.h"
#include "sdk/bootstrap/brivel_splash.h"
#include "sdk/sdk_startup.h"
#include "sdk/sdk_test_settings.h"
#include "support/engine_fixture.h"

using namespace BrivelSDK;

namespace {

// Later and Never act alike in the fake: both keep the callback without calling it. The difference
// is in the test, which calls `report` for a Later module and leaves a Never one silent.
enum class Start { AtOnce, Later, Never, Throws };

// A module whose start the test decides.
class FakeModule : public engine::Component, public IBrivelInitiatable {
public:
    Start start = Start::AtOnce;
    ReadyCallback report;
    bool ready = false;
    bool logsOff = false;

    void InitializeSuperEarly(bool, ReadyCallback onModuleReadyToUse) override {
        // Throws before the callback is kept, so `report` stays empty in a failed module and must
        // not be called.
        if (start == Start::Throws) throw std::runtime_error("vendor refused");
        // The callback is stored before it is used, so a test can call it later, or a second time.
        report = std::move(onModuleReadyToUse);
        if (start == Start::AtOnce) report(this);
    }
    std::string LogColorCode() const override { return "123456"; }
    bool IsReady() const override { return ready; }
    void IsReady(bool r) override { ready = r; }
    void ForceDisableLogs() override { logsOff = true; }
};

// Values the template copies onto the Brivel component, because the component is created during
// the boot, where a test cannot reach it in time.
struct BrivelFields {
    bool disableBrivelLogs = false;
    bool skipUsingSplashScene = false;
    bool skipAutoLoadNextScene = false;
    int autoLoadSceneIndex = 1;
};

// Boots an engine whose build list starts with a splash scene, with an SDK template of fake
// modules, one per child, started in this order.
class BrivelTest : public testing_support::EngineTest {
protected:
    void Boot(std::vector<Start> starts, BrivelFields fields = {}, const std::string& settingsPatch = "",
              bool splashInFirstScene = true) {
        sdk_testing::UseSettings(settingsPatch);
        // The lambda stays registered after Boot returns, so it holds its own copies of the starts
        // and fields.
        engine().resources().RegisterTemplate({Brivel::kTemplateName, [starts, fields](engine::SceneObject& root) {
            auto* b = root.AddComponent<Brivel>();
            b->disableBrivelLogs = fields.disableBrivelLogs;
            b->skipUsingSplashScene = fields.skipUsingSplashScene;
            b->skipAutoLoadNextScene = fields.skipAutoLoadNextScene;
            b->autoLoadSceneIndex = fields.autoLoadSceneIndex;
            for (Start s : starts) engine::SceneObject::Create("Module", &root)->AddComponent<FakeModule>()->start = s;
        }});
        std::vector<engine::SceneRecipe> scenes;
        scenes.push_back({"Splash", [this, splashInFirstScene] {
                              if (!splashInFirstScene) return;
                              engine::SceneObject* o = engine::SceneObject::Create("Splash");
                              auto* image = o->AddComponent<engine::Image>();
                              // The bar starts empty, so whatever it shows later was put there by
                              // the splash.
                              image->filled = true;
                              image->fillAmount = 0.f;
                              o->AddComponent<BrivelSplash>()->progressImage = image;
                              bar = image;
                          }});
        // The splash is build index 0, so "One" to "Four" are 1 to 4 and match the numbers in
        // `loads`.
        for (const char* name : {"One", "Two", "Three", "Four"}) scenes.push_back({name, [] {}});
        engine().scenes().SetBuildList(std::move(scenes));
        // Added before the boot, so it also hears the first scene load; that is why the list is
        // cleared at the end.
        engine().scenes().sceneLoaded.Add([this](engine::SceneInfo info, engine::LoadSceneMode) {
            loads.push_back(info.buildIndex);
        });
        RegisterStartupHooks(engine().startupHooks());
        engine().Boot();
        loads.clear();  // the splash scene itself
    }
    std::vector<FakeModule*> Modules() const {
        std::vector<FakeModule*> out;
        // The list follows the template's order, so an index here is the module's place in
        // `starts`, even for a module that failed. It is empty while there is no SDK object.
        if (Brivel::brivelGo)
            for (const auto& child : Brivel::brivelGo->children()) out.push_back(child->GetComponent<FakeModule>());
        return out;
    }
    // Frames until the SDK is ready, at most `seconds` of game time; the time it took.
    double RunUntilReady(double seconds) {
        // If the SDK never gets ready, the result is about `seconds`, so a check for less than 1.5
        // after asking for 2.0 also proves readiness.
        const double from = engine::Time::time();
        while (!Brivel::IsReady() && engine::Time::time() - from < seconds) RunFrames(1);
        return engine::Time::time() - from;
    }

    engine::Handle<engine::Image> bar;  // gone with the splash scene
    std::vector<int> loads;
};

// A callback given before the start is held until the modules start and then gets the consent
// value; one given afterwards runs inside the call. The report takes up to 0.2 s, hence that wait
// and one more frame. The bar is full at once, but readiness follows half a second later.
TEST_F(BrivelTest, WithEveryModuleReadyAtOnceTheBarGoesStraightToFullAndTheNextSceneLoadsHalfASecondLater) {
    std::vector<std::string> confirmed;
    Brivel::ExecuteOnInitConfirmed([&](bool consent) { confirmed.push_back(consent ? "early:true" : "early:false"); });
    Boot({Start::AtOnce, Start::AtOnce});
    EXPECT_FALSE(Brivel::initialized()) << "the modules wait for the ad-mediation report";
    RunSeconds(0.2);
    RunFrames(1);
    ASSERT_TRUE(Brivel::initialized());
    EXPECT_TRUE(Logged("<color=#00ffff>Max Initialized</color>"));
    EXPECT_TRUE(Logged("<color=#00ffff>Brivel Created</color>"));
    EXPECT_EQ(confirmed, (std::vector<std::string>{"early:true"}));
    Brivel::ExecuteOnInitConfirmed([&](bool) { confirmed.push_back("late"); });
    EXPECT_EQ(confirmed.size(), 2u) << "after the start the callback runs at once";
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
    EXPECT_FALSE(Brivel::IsReady());
    const double waited = RunUntilReady(2.0);
    EXPECT_NEAR(waited, 0.5, 1.5 / 60.0);
    EXPECT_TRUE(Brivel::IsReady());
    EXPECT_TRUE(Logged("<color=#00ffff>Brivel Is Ready</color>"));
    // The load is only seen in the frame after readiness.
    RunFrames(1);
    EXPECT_EQ(loads, (std::vector<int>{1}));
    EXPECT_FALSE(Brivel::consentDialogApplicableDetected());
    EXPECT_TRUE(Brivel::hasConsent());
    // The SDK object sits in the keep-alive scene, so the scene change does not destroy it.
    EXPECT_EQ(Brivel::brivelGo->scene(), &engine().scenes().keepAliveScene());
}

// Progress is the share of modules that are done: three of four give 0.75, and it stays there for
// as long as the fourth is silent.
TEST_F(BrivelTest, OneOfFourModulesPendingShowsThreeQuartersOnTheBarUntilItReports) {
    Boot({Start::AtOnce, Start::Later, Start::AtOnce, Start::AtOnce});
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Brivel::progress(), 0.75f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(Brivel::brivel->initialCount, 4.f);
    RunSeconds(2.0);
    EXPECT_FALSE(Brivel::IsReady());
    FakeModule* pending = Modules()[1];
    pending->report(pending);
    RunSeconds(0.3);
    // The bar goes away with the splash scene. 0.3 s after the last report is still inside the
    // half-second wait, so it should be there.
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
    EXPECT_LT(RunUntilReady(2.0), 1.5);
    // A module that has reported is no longer listed, so a repeated report is logged and changes
    // nothing.
    pending->report(pending);
    EXPECT_TRUE(Logged("Ready brivel is not listed!"));
}

// The failed module leaves the list, which drops to two, but still counts in the total of three.
// Once the first has reported, one is open, so progress is (3 - 1) / 3. Its object remains a
// child, so the last module is still found at index 2.
TEST_F(BrivelTest, AModuleThatThrowsIsDroppedAndNotWaitedFor) {
    Boot({Start::Later, Start::Throws, Start::Later});
    RunSeconds(0.3);
    EXPECT_TRUE(Logged("vendor refused"));
    EXPECT_TRUE(Logged("A brivel SDK wrapper has failed to initialize properly!: FakeModule"));
    EXPECT_EQ(Brivel::brivel->mods.size(), 2u);
    FakeModule* first = Modules()[0];
    first->report(first);
    RunSeconds(0.3);
    EXPECT_NEAR(Brivel::progress(), 2.f / 3.f, 1e-6) << "the failed module counts as done";
    FakeModule* last = Modules()[2];
    last->report(last);
    EXPECT_LT(RunUntilReady(2.0), 1.5);
}

struct AutoLoadCase {
    int autoLoadSceneIndex;
    int loaded;
};
class BrivelAutoLoadTest : public BrivelTest, public ::testing::WithParamInterface<AutoLoadCase> {};

TEST_P(BrivelAutoLoadTest, TheSceneLoadedAfterTheSplashFollowsTheAutoLoadIndex) {
    BrivelFields fields;
    fields.autoLoadSceneIndex = GetParam().autoLoadSceneIndex;
    Boot({Start::AtOnce}, fields);
    RunUntilReady(2.0);
    RunFrames(1);
    EXPECT_EQ(loads, (std::vector<int>{GetParam().loaded}));
}
// Indices below 1 become 1, so the splash at index 0 is not loaded again; 2 and 4 are used as they
// are, 4 being the last scene in the list.
INSTANTIATE_TEST_SUITE_P(Indices, BrivelAutoLoadTest,
                         ::testing::Values(AutoLoadCase{0, 1}, AutoLoadCase{-3, 1}, AutoLoadCase{4, 4},
                                           AutoLoadCase{2, 2}));

TEST_F(BrivelTest, SkippingTheSplashRaisesReadinessWithoutWaitingOrLoading) {
    BrivelFields fields;
    fields.skipUsingSplashScene = true;
    Boot({Start::AtOnce, Start::AtOnce}, fields, "", /*splashInFirstScene=*/false);
    RunSeconds(0.2);
    RunFrames(1);
    EXPECT_TRUE(Brivel::IsReady()) << "ready in the frame the modules start";
    // A full second, longer than the usual half-second wait, so a late scene load would show up.
    RunFrames(60);
    EXPECT_TRUE(loads.empty());
}

// Only the scene load is left out: the bar still fills and the half-second wait remains. The
// splash scene stays loaded, so `bar` can still be read after readiness.
TEST_F(BrivelTest, SkippingTheAutoLoadFillsTheBarWaitsHalfASecondAndLoadsNothing) {
    BrivelFields fields;
    fields.skipAutoLoadNextScene = true;
    Boot({Start::AtOnce}, fields);
    RunSeconds(0.2);
    RunFrames(1);
    EXPECT_NEAR(RunUntilReady(2.0), 0.5, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
    RunFrames(30);
    EXPECT_TRUE(loads.empty());
}

// Without a splash the modules start all the same, but readiness is held back until a BrivelSplash
// appears. The wait is then the usual half second, with one more frame of tolerance for noticing
// the new splash.
TEST_F(BrivelTest, WithoutASplashInstanceTheBootstrapWaitsFrameByFrame) {
    Boot({Start::AtOnce}, {}, "", /*splashInFirstScene=*/false);
    RunSeconds(1.0);
    EXPECT_FALSE(Brivel::IsReady());
    EXPECT_TRUE(Logged("<color=#00ffff>Brivel Created</color>"));
    engine::SceneObject::Create("LateSplash")->AddComponent<BrivelSplash>();
    EXPECT_NEAR(RunUntilReady(2.0), 0.5, 2.5 / 60.0);
}

TEST_F(BrivelTest, ReadinessIsLoggedWhileNoSplashIsThere) {
    Boot({Start::Later, Start::AtOnce}, {}, "", /*splashInFirstScene=*/false);
    RunSeconds(0.3);
    // One of two modules is done, which gives the 0.5 in the line.
    EXPECT_TRUE(Logged("<color=#00ffff>Brivel readiness: 0.5</color>"));
}

// One of two modules is done, which would be 0.5 on the bar, yet it stays at 0 with logs off.
// Setting it full at the end does not depend on the switch, and neither does readiness.
TEST_F(BrivelTest, WithLogsDisabledTheBarStaysPutUntilItIsSetFull) {
    BrivelFields fields;
    fields.disableBrivelLogs = true;
    Boot({Start::Later, Start::AtOnce}, fields);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);
    for (FakeModule* m : Modules()) EXPECT_TRUE(m->logsOff);
    EXPECT_FALSE(Logged("<color=#00ffff>Brivel Created</color>"));
    FakeModule* pending = Modules()[0];
    pending->report(pending);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
    RunUntilReady(1.0);
    EXPECT_TRUE(Brivel::IsReady());
    EXPECT_FALSE(Logged("<color=#00ffff>Brivel Is Ready</color>"));
    EXPECT_TRUE(Logged("<color=#00ffff>Max Initialized</color>")) << "said also with logs off";
}

TEST_F(BrivelTest, AModuleThatNeverReportsIsDroppedAtTheTimeLimitAndThePlayerGoesOn) {
    Boot({Start::AtOnce, Start::Never});  // limit 3 s in the test settings
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
    EXPECT_FALSE(Logged("A brivel SDK wrapper has failed to initialize properly!: FakeModule"));
    const double waited = RunUntilReady(3.0);
    EXPECT_TRUE(Brivel::IsReady());
    // After the 2.5 s already run, the rest of the 3 s limit and the half-second wait come to
    // about a second.
    EXPECT_LT(waited, 1.5);
    EXPECT_TRUE(Logged("FakeModule did not report ready within 3 s"));
    EXPECT_TRUE(Logged("A brivel SDK wrapper has failed to initialize properly!: FakeModule"));
    RunFrames(1);
    EXPECT_EQ(loads, (std::vector<int>{1}));
}

// One way the ad-mediation start can turn out, given as a patch to the settings, with the time by
// which the modules must have started.
struct AdReportCase {
    const char* name;
    const char* settingsPatch;
    double modulesStartBy;     // seconds after boot
    bool consentDialog;
    const char* errorLine;     // empty: none
};
class BrivelAdReportTest : public BrivelTest, public ::testing::WithParamInterface<AdReportCase> {};

TEST_P(BrivelAdReportTest, TheModulesStartOnTheAdMediationReportOrWithoutIt) {
    const AdReportCase& c = GetParam();
    Boot({Start::AtOnce}, {}, c.settingsPatch);
    const double from = engine::Time::realtimeSinceStartup();
    while (!Brivel::initialized() && engine::Time::realtimeSinceStartup() - from < 20.0) RunFrames(1);
    ASSERT_TRUE(Brivel::initialized());
    EXPECT_LE(engine::Time::realtimeSinceStartup() - from, c.modulesStartBy + 1.5 / 60.0);
    // The lower bound matters only for the row with 3.0: the modules must not start before 2.75 s
    // there, which shows that the limit was waited out. For the other rows it is below zero.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - from, c.modulesStartBy - 0.25);
    EXPECT_EQ(Brivel::consentDialogApplicableDetected(), c.consentDialog);
    if (*c.errorLine) EXPECT_EQ(LinesOf(engine::LogType::Error), (std::vector<std::string>{c.errorLine}));
    else EXPECT_TRUE(LinesOf(engine::LogType::Error).empty());
    RunUntilReady(2.0);
    EXPECT_TRUE(Brivel::IsReady());
}
INSTANTIATE_TEST_SUITE_P(
    Reports, BrivelAdReportTest,
    ::testing::Values(
        AdReportCase{"NoDialog", "", 0.2, false, ""},
        AdReportCase{"DialogApplies", R"({"adMediation": {"consentDialogState": "applies"}})", 0.2, true, ""},
        AdReportCase{"NeverReports", R"({"adMediation": {"neverReports": true}})", 3.0, false,
                     "Ad mediation SDK did not report its initialisation within 3 s: the SDK modules start without "
                     "it (no consent dialog detected)"},
        AdReportCase{"MalformedKey", R"({"adMediation": {"sdkKey": "short"}})", 0.0, false,
                     "Ad mediation SDK is not available: the SDK modules start without it"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets up the engine itself, because Boot would register the template. With no modules there is
// nothing to wait for, so the start ends in readiness as usual.
TEST_F(BrivelTest, AMissingTemplateStartsTheSdkWithNoModulesRatherThanHoldingThePlayer) {
    sdk_testing::UseSettings();
    engine().scenes().SetBuildList({{"Splash", [] { engine::SceneObject::Create("S")->AddComponent<BrivelSplash>(); }},
                                    {"One", [] {}}});
    RegisterStartupHooks(engine().startupHooks());
    engine().Boot();
    RunSeconds(0.25);
    EXPECT_TRUE(Logged("The BrivelSDK template is missing: the SDK starts with no modules"));
    RunUntilReady(2.0);
    EXPECT_TRUE(Brivel::IsReady());
}

}  // namespace
