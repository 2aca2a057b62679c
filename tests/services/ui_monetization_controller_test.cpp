/*
 * Tests a timed boost that is won by watching a rewarded video, from the offer panel through the
 * countdown to its end, and its saved state across engine restarts. BoostScene builds the
 * controller with its panels and optional ad network and records start and end events. The fixture
 * loads that scene and lets one frame pass before a test starts the routine. The active flag and
 * the remaining seconds live in the preference store under keys holding the tracker name, so tests
 * both seed and read them there. The restart test builds two engines over one preference file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/demo_ad_screen.h"
#include "engine/prefs/preference_store.h"
#include "services/monetization/global_monetization_state_controller.h"
#include "services/monetization/ui_monetization_controller.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using namespace engine;
using com::velmor::gameplay::service::GlobalMonetizationStateController;
using com::velmor::gameplay::service::UIMonetizationController;
using com::velmor::gameplay::service::UniversalAdsController;

namespace {

// The boost offer as a scene holds it: an animator, the two panels, the countdown text and
// the ad button, beside the demo ad network with a 2 s clip.
struct BoostScene {
    UIMonetizationController* boost = nullptr;
    // Stays null when Build is told to leave out the ads.
    UniversalAdsController* ads = nullptr;
    // Records the starts and ends in order, so a doubled or missing notification shows up in a
    // comparison.
    std::vector<std::string> events;

    void Build(const std::string& tracker, int duration, bool withAds = true) {
        if (withAds) ads = content::BuildDemoAdScreen(std::make_shared<VideoClip>("ad", 2.0));
        SceneObject* holder = SceneObject::Create("Boost");
        auto* animator = holder->AddComponent<Animator>();
        SceneObject* offer = SceneObject::Create("Offer", holder);
        auto* button = SceneObject::Create("AdButton", offer)->AddComponent<Button>();
        SceneObject* purchased = SceneObject::Create("Purchased", holder);
        auto* text = SceneObject::Create("Remaining", purchased)->AddComponent<Text>();
        offer->SetActive(false);
        purchased->SetActive(false);
        // The holder is switched off while the controller is added and its fields are filled in,
        // and switched on as the last step. Code that waits for activation thus finds the tracker
        // name, panels and button already set.
        holder->SetActive(false);
        boost = holder->AddComponent<UIMonetizationController>();
        boost->trackerName = tracker;
        boost->durationForMonetization = duration;
        // The offer's timing derives from this value: with 5, the first offer comes 0.6 to 0.8 of
        // 5 s after the start, that is 3 to 4 s.
        boost->randomDelayOnOffer = 5;
        boost->panelAnimatorReference = animator;
        boost->panelForOffer = offer;
        boost->panelForPurchased = purchased;
        boost->remainingTimeText = text;
        boost->adButton = button;
        // The listeners capture this BoostScene, so it must stay at its address while the
        // controller can still raise events.
        boost->OnMonetizationStart.Add([this] { events.push_back("start"); });
        boost->OnMonetizationEnd.Add([this] { events.push_back("end"); });
        holder->SetActive(true);
    }
    std::string Shown() const { return boost->remainingTimeText->text; }
    bool OfferShown() const { return boost->panelForOffer->activeSelf(); }
    bool PurchasedShown() const { return boost->panelForPurchased->activeSelf(); }
    // The animator counts triggers over the whole test, so these helpers give running totals, not
    // the present state of the panel.
    int Appears() const { return boost->panelAnimatorReference->triggerCount("APPEAR"); }
    int Disappears() const { return boost->panelAnimatorReference->triggerCount("DISAPPEAR"); }
};

class UIMonetizationControllerTest : public testing_support::EngineTest {
protected:
    void Build(const std::string& tracker, int duration, bool withAds = true) {
        LoadTestScene([&] { scene.Build(tracker, duration, withAds); });
        RunFrames(1);
    }
    BoostScene scene;
};

}  // namespace

TEST(UIMonetizationControllerFormat, RemainingTimeShowsMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // A 0 stands before the minutes whatever their size, so 600 s gives "0" followed by "10" and
    // then ":00". Only the seconds are filled up to two digits: 125 s is 2 minutes and 5 seconds,
    // shown as "02:05".
    for (const Case c : {Case{0, "00:00"}, Case{5, "00:05"}, Case{59, "00:59"}, Case{60, "01:00"},
                         Case{125, "02:05"}, Case{300, "05:00"}, Case{600, "010:00"}})
        EXPECT_EQ(UIMonetizationController::FormatRemainingTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(UIMonetizationControllerTest, ABoostWithThreeSecondsLeftCountsDownThenEnds) {
    // The saved boost is written before the scene is built, so the controller finds it in the
    // store as it would after an earlier session.
    PreferenceStore::SetInt("TRACKER_FOR_ACTIVE_speed_MONETIZATION", 1);
    PreferenceStore::SetInt("TRACKER_FOR_REMAINING_TIME_speed", 3);
    Build("speed", 30);
    scene.boost->StartMonetizationController();
    scene.boost->StartMonetizationController();  // one routine only
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(scene.PurchasedShown());
    EXPECT_FALSE(scene.OfferShown());
    std::vector<std::string> shown{scene.Shown()};
    for (int second = 0; second < 3; ++second) {
        RunSeconds(1.0);
        shown.push_back(scene.Shown());
    }
    // The text is written at the start and after the first two seconds. The third second brings
    // the count to 0 and ends the boost without a new text, so "00:01" stands twice.
    EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:01"}));
    EXPECT_EQ(PreferenceStore::GetInt("TRACKER_FOR_REMAINING_TIME_speed", -1), 0);
    EXPECT_EQ(PreferenceStore::GetInt("TRACKER_FOR_ACTIVE_speed_MONETIZATION", -1), 0);
    EXPECT_FALSE(scene.boost->IsMonetizationActive());
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(scene.Disappears(), 1);
}

// Stop then Start during a countdown used to run two routines, each taking a second off.
TEST_F(UIMonetizationControllerTest, StopThenStartDuringACountdownKeepsOneRoutineCountingOnce) {
    PreferenceStore::SetInt("TRACKER_FOR_ACTIVE_speed_MONETIZATION", 1);
    PreferenceStore::SetInt("TRACKER_FOR_REMAINING_TIME_speed", 20);
    Build("speed", 30);
    scene.boost->StartMonetizationController();
    RunSeconds(2.0);
    scene.boost->StopMonetizationController();
    // Called while the first routine is still counting. Two seconds are gone, so 18 remain; three
    // more must leave 15, whereas two routines would leave 12.
    scene.boost->StartMonetizationController();
    RunSeconds(3.0);
    EXPECT_EQ(PreferenceStore::GetInt("TRACKER_FOR_REMAINING_TIME_speed", -1), 15);
    // Stopping does not cut off a countdown that is under way: the remaining 15 s still run down
    // to 0, and the routine ends after that.
    scene.boost->StopMonetizationController();
    RunSeconds(16.0);  // the countdown runs to its end, then the stopped routine ends
    EXPECT_EQ(PreferenceStore::GetInt("TRACKER_FOR_REMAINING_TIME_speed", -1), 0);
    // Seeds a new boost straight into the store. A routine that was still alive would pick it up
    // and count, so the unchanged 10 after five seconds shows that it has ended.
    PreferenceStore::SetInt("TRACKER_FOR_ACTIVE_speed_MONETIZATION", 1);
    PreferenceStore::SetInt("TRACKER_FOR_REMAINING_TIME_speed", 10);
    RunSeconds(5.0);
    EXPECT_EQ(PreferenceStore::GetInt("TRACKER_FOR_REMAINING_TIME_speed", -1), 10) << "stopped: nothing counts";
    // The finished routine must not block a new start: the seeded boost is found and two seconds
    // take it from 10 to 8.
    scene.boost->StartMonetizationController();
    RunSeconds(2.0);
    EXPECT_EQ(PreferenceStore::GetInt("TRACKER_FOR_REMAINING_TIME_speed", -1), 8) << "started again after its end";
}

TEST_F(UIMonetizationControllerTest, TheOfferAppearsStaysFiveToNineSecondsAndATakenOneStartsTheBoost) {
    Build("water", 8);
    scene.boost->StartMonetizationController();
    // The first offer comes 3 to 4 s in (0.6 to 0.8 of the 5 s delay).
    RunSeconds(2.9);
    EXPECT_FALSE(scene.OfferShown());
    // At 60 frames per second, 72 frames are 1.2 s. Added to the 2.9 s above they reach 4.1 s,
    // just past the latest possible first offer.
    for (int frame = 0; frame < 72 && !scene.OfferShown(); ++frame) RunFrames(1);
    ASSERT_TRUE(scene.OfferShown());
    EXPECT_EQ(scene.Appears(), 1);
    // Not taken: it slides out 5 to 9 s after it came.
    RunSeconds(4.9);
    EXPECT_EQ(scene.Disappears(), 0);
    RunSeconds(4.2);
    EXPECT_EQ(scene.Disappears(), 1);
    // The next offer, taken: the rewarded video plays and its end starts the boost.
    while (scene.Appears() < 2) RunFrames(1);
    scene.boost->adButton->Press();
    EXPECT_TRUE(scene.ads->isShowingAd());
    // The clip lasts 2 s, so three seconds of frames are enough for its end to grant the reward,
    // and the limit stops the loop if it does not.
    for (int frame = 0; frame < 60 * 3 && !scene.boost->IsMonetizationActive(); ++frame) RunFrames(1);
    ASSERT_TRUE(scene.boost->IsMonetizationActive()) << "the video's end gives the reward";
    EXPECT_EQ(scene.events.front(), "start");
    // The reward stores the full duration given to Build.
    EXPECT_EQ(PreferenceStore::GetInt("TRACKER_FOR_REMAINING_TIME_water"), 8);
    // A click while the boost is active shows no second ad, even with one ready.
    scene.ads->OnCloseButtonClicked();
    // Waits until the next video is prepared. Without a ready ad, the check that none is shown
    // would pass even if the controller ignored the active boost.
    RunSeconds(scene.ads->durationForPrepearingRewardVideoAd + 0.2);
    ASSERT_TRUE(scene.ads->IsRewardedVideoAdReady());
    ASSERT_TRUE(scene.boost->IsMonetizationActive());
    // Calls the handler directly, so the result does not depend on the button or the panel it sits
    // on.
    scene.boost->OnAdButtonClicked();
    EXPECT_FALSE(scene.ads->isShowingAd());
    // The routine saw the boost (a second start) and counted it down to its end.
    RunSeconds(4.5);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "start", "end"}));
}

TEST_F(UIMonetizationControllerTest, WithoutARewardedVideoTheRoutineOnlyPollsAndTheButtonDoesNothing) {
    Build("coins", 10, false);
    scene.boost->StartMonetizationController();
    // Thirty seconds are several times the 5 s offer delay, so an offer that ignored the missing
    // video would have appeared.
    RunSeconds(30.0);
    EXPECT_FALSE(scene.OfferShown());
    EXPECT_FALSE(scene.PurchasedShown());
    EXPECT_EQ(scene.Appears(), 0);
    scene.boost->adButton->Press();
    EXPECT_FALSE(scene.boost->IsMonetizationActive());
    scene.boost->StopMonetizationController();
    EXPECT_EQ(scene.Disappears(), 0);  // no panel was up
}

TEST_F(UIMonetizationControllerTest, TheGlobalHolderAnswersForBothBoostsAndStaysAlone) {
    // Only the coin boost is saved as active; the water boost has no stored flag, so the two
    // answers must differ.
    PreferenceStore::SetInt("TRACKER_FOR_ACTIVE_coins_MONETIZATION", 1);
    LoadTestScene([&] {
        scene.Build("coins", 10, false);
        // The second Build overwrites `scene.boost`, so the first controller is kept here before
        // that happens.
        UIMonetizationController* coins = scene.boost;
        scene.Build("water", 10, false);
        auto* global = SceneObject::Create("Global")->AddComponent<GlobalMonetizationStateController>();
        global->earningBooster = coins;
        global->waterPowerBooster = scene.boost;
    });
    GlobalMonetizationStateController* global = GlobalMonetizationStateController::Instance.get();
    ASSERT_TRUE(global);
    EXPECT_TRUE(global->IsCoinEarnBoostEnabled());
    EXPECT_FALSE(global->IsWaterBoostEnabled());
    // A second holder arrives with a new scene. The first must survive the load and remain the
    // instance, while the newcomer's object is gone after a frame.
    LoadTestScene([&] { SceneObject::Create("Global2")->AddComponent<GlobalMonetizationStateController>(); }, "Next");
    RunFrames(1);
    EXPECT_EQ(GlobalMonetizationStateController::Instance.get(), global);
    EXPECT_EQ(SceneObject::Find("Global2"), nullptr);
}

// A boost's remaining time is kept in the preference file and goes on counting after a restart.
TEST(UIMonetizationControllerRestart, ABoostsRemainingTimeSurvivesARestart) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("preferences.sqlite");
    int leftAtQuit = 0;
    {
        EngineConfig config;
        config.preferences = std::make_unique<SqlitePreferenceBackend>(path);
        config.stderrLevel = LogType::Error;
        Engine engine(std::move(config));
        BoostScene scene;
        engine.scenes().LoadSceneNow("Game", [&] { scene.Build("speed", 10); });
        engine.RunFrames(1);
        scene.boost->StartMonetizationController();
        while (!scene.OfferShown()) engine.RunFrame();
        // The boost comes from a real press and a watched video, so the saved values are those the
        // controller wrote and not ones seeded by the test.
        scene.boost->adButton->Press();
        engine.RunSeconds(2.6);         // the video plays to its end
        ASSERT_TRUE(scene.boost->IsMonetizationActive());
        engine.RunSeconds(4.0);
        // Read from the first session and compared with the second, so the test does not rely on
        // the exact second at which the boost began.
        leftAtQuit = scene.boost->remainingSeconds();
        EXPECT_GT(leftAtQuit, 3);
        EXPECT_LT(leftAtQuit, 10);
        engine.RunFrames(1);  // the frame's end writes the store
    }
    EngineConfig config;
    config.preferences = std::make_unique<SqlitePreferenceBackend>(path);
    config.stderrLevel = LogType::Error;
    Engine engine(std::move(config));
    BoostScene scene;
    // Built without ads, so no new reward can be earned and the boost can come only from the
    // preference file.
    engine.scenes().LoadSceneNow("Game", [&] { scene.Build("speed", 10, false); });
    engine.RunFrames(1);
    // Checked before the routine is started: the stored state is available as soon as the scene
    // has run a frame.
    EXPECT_TRUE(scene.boost->IsMonetizationActive());
    EXPECT_EQ(scene.boost->remainingSeconds(), leftAtQuit);
    scene.boost->StartMonetizationController();
    EXPECT_EQ(scene.Shown(), UIMonetizationController::FormatRemainingTime(leftAtQuit));
    // The extra 0.1 s carries the clock past the last one-second step, which would otherwise fall
    // right on the limit.
    engine.RunSeconds(leftAtQuit + 0.1);
    EXPECT_FALSE(scene.boost->IsMonetizationActive());
    // This BoostScene is new, so its list holds the second session alone: one start for the
    // resumed boost and one end.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "end"}));
}
