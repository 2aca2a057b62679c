// The SDK's screens as the player sees them: the consent pages, an interstitial, the menu's
// banner and the A/B test panel, in a real window on the software renderer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/game_startup.h"
#include "content/sdk_content.h"
#include "content/sdk_panels.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/game_states_control.h"
#include "flow/move_hint_presenter.h"
#include "sdk/ab/ab_man.h"
#include "sdk/ads/max_man.h"
#include "sdk/bootstrap/brivel.h"
#include "sdk/consent/gdpr_man.h"
#include "services/ads/universal_ads_controller.h"
#include "rescue_run_stage.h"
#include "support/temp_folder.h"
#include "vendor/ad_mediation/ad_overlays.h"
#include "vendor/ad_mediation/ad_units.h"
#include "window_game_test.h"

namespace {

using render::RgbaImage;

// Whole numbers rather than bytes, so channels can be added up, compared and printed as numbers.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Starts the whole game with its SDK for each test and offers helpers to look for drawn letters
// and to play through a rewarded ad.
class SdkScreensTest : public render_testing::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before anything uses the window.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(StartWholeGameWithSureAds(data.path())) << "the SDK never got ready";
        Frames(90);
    }
    // Takes a screen point with y counted from the bottom and flips it to the image's rows, which
    // count from the top.
    Rgb At(const RgbaImage& img, engine::Vector2 screen) const {
        const auto* p = img.At(static_cast<int>(screen.x), img.height - 1 - static_cast<int>(screen.y));
        return {p[0], p[1], p[2]};
    }
    // A shown text whose rectangle holds pixels of its colour on something else: letters drawn.
    void ExpectLettersOf(const RgbaImage& img, const std::string& prefix) {
        engine::Text* text = render_testing::ShownTextStartingWith(prefix);
        ASSERT_NE(text, nullptr) << "no shown text starts with \"" << prefix << "\"";
        const engine::Rect r = text->screenRect();
        // Text colours run from 0 to 1 and are scaled to bytes. Each channel may be off by less
        // than 40, so for white text values from 216 up count as ink, which takes in part of the
        // softened letter edges.
        const auto near = [](const unsigned char* p, engine::Color c) {
            return std::abs(p[0] - c.r * 255) < 40 && std::abs(p[1] - c.g * 255) < 40 && std::abs(p[2] - c.b * 255) < 40;
        };
        int ink = 0, other = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x) {
                // A text box may reach past the window's edge; points outside the picture are left
                // out of both counts.
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                (near(img.At(x, img.height - 1 - y), text->color) ? ink : other) += 1;
            }
        // Both counts are needed: too little ink means the text is hidden or covered, too little
        // of anything else means a plain block in the text's colour.
        EXPECT_GT(ink, 60) << "no letters of \"" << text->text << "\" on screen";
        EXPECT_GT(other, 60) << "\"" << text->text << "\" is a block of colour, not letters";
    }
    static engine::Vector2 CentreOf(const char* objectName) {
        for (engine::Image* image : engine::ActiveComponentsInScenes<engine::Image>())
            if (image->gameObject().name == objectName) return image->screenRect().center();
        // A function that returns a value cannot use the ASSERT macros, so this records the
        // failure and returns the origin, and the test goes on.
        ADD_FAILURE() << objectName << " is not shown";
        return {};
    }

    // Taps the level-end boost offer once it is on screen and the SDK has a rewarded ad loaded.
    bool TapBoostOfferWhenTheSdksAdIsReady(engine::ScriptedInput& finger) {
        const auto offerReady = [] {
            engine::SceneObject* offer = engine::SceneObject::Find("BoostAdButton");
            return offer && offer->activeInHierarchy() && BrivelSDK::MAXMan::rewarded->IsReady();
        };
        // Waits up to 1200 frames, 20 seconds at 60 frames a second, because the offer and the ad
        // become ready independently and must be so at the same moment.
        if (!FramesUntil(offerReady, 60 * 20)) return false;
        Frames(30);  // faded in
        // Looked up again after the fade, as the offer can have gone during those 30 frames.
        engine::SceneObject* offer = engine::SceneObject::Find("BoostAdButton");
        if (!offer) return false;
        finger.Tap(engine::RectTransform::ScreenRectOf(*offer).center());
        // The tap counts as a success only when the full-screen ad's object turns up within 60
        // frames.
        return FramesUntil([] { return engine::SceneObject::Find(vendor::FullScreenAd::kObjectName) != nullptr; }, 60);
    }
    // Closes the ad and waits until its object is gone, so that the caller continues with the game
    // in front again. A failed ASSERT leaves only this helper, not the calling test.
    void TapAdClose(engine::ScriptedInput& finger) {
        engine::SceneObject* close = engine::SceneObject::Find(vendor::FullScreenAd::kCloseButton);
        ASSERT_NE(close, nullptr) << "the ad has no close button on screen";
        finger.Tap(engine::RectTransform::ScreenRectOf(*close).center());
        ASSERT_TRUE(FramesUntil([] { return engine::SceneObject::Find(vendor::FullScreenAd::kObjectName) == nullptr; }, 60))
            << "the ad stays on screen after its close button";
    }

    testing_support::TempFolder data;
};

TEST_F(SdkScreensTest, EachConsentPageShowsItsTextsAndButtonsOverTheGame) {
    BrivelSDK::GDPRFlowController* screen = BrivelSDK::GDPRMan::gdprCanvas.get();
    ASSERT_NE(screen, nullptr);
    screen->StartFlow(nullptr);
    struct Page {
        const char* heading;
        const char* proceed;
        const char* paranoia;
    };
    // The rows have to stay in the order of the GDPRpage values, since the loop below turns the
    // row number straight into a page.
    const Page pages[] = {{"Make Bear Rescue better", "Awesome!", "Manage Data Settings"},
                          {"How your data makes Bear Rescue better!", "Awesome!", "Next"},
                          {"Your data settings", "Accept", "Back"},
                          {"Are you sure?", "Let me fix my settings", "I understand"}};
    for (int i = 0; i < 4; ++i) {
        // Adds the page's heading to each failure message inside the loop, so it is clear which
        // page went wrong.
        SCOPED_TRACE(pages[i].heading);
        screen->SetPage(static_cast<BrivelSDK::GDPRpage>(i));
        Frames(3);
        const RgbaImage shot = Capture();
        ExpectLettersOf(shot, pages[i].heading);
        ExpectLettersOf(shot, pages[i].proceed);
        ExpectLettersOf(shot, pages[i].paranoia);
        // A point 6 pixels from the left edge. Its three channels must add up to less than 200 out
        // of 765, which only a dark picture gives.
        const Rgb card = At(shot, {6.f, 480.f});
        EXPECT_LT(card.r + card.g + card.b, 200) << "the game behind is dimmed";
    }
    screen->SetPage(BrivelSDK::GDPRpage::Options);
    Frames(2);
    // The options page has to open with both switches on, as nothing was tapped before. The pages
    // above were set directly, not reached through their buttons.
    ExpectLettersOf(Capture(), "Analytics: ON");
    ExpectLettersOf(Capture(), "Relevant ads: ON");
}

TEST_F(SdkScreensTest, AnInterstitialFillsTheWindowWithItsCountdownAndThenItsCloseButton) {
    // Showing makes sense only once the ad unit has loaded, so up to 600 frames are allowed for it
    // to become Ready.
    ASSERT_TRUE(FramesUntil([] { return vendor::AdUnits::Current().StateOf(BrivelSDK::MAXMan::interstitial->adUnitId) ==
                                        vendor::AdUnitState::Ready; },
                            600));
    BrivelSDK::MAXMan::ShowInterstitial();
    Frames(3);
    RgbaImage shot = Capture();
    // Read after three frames, while the countdown still stands at its first number.
    ExpectLettersOf(shot, "Close in 5");
    ExpectLettersOf(shot, "Sponsored");
    const Rgb creative = At(shot, {60.f, 300.f});
    // Asks for orange: strong red, middling green and little blue. The game behind or a plain
    // white or black page would fail at least one of the bounds.
    EXPECT_TRUE(creative.r > 200 && creative.g > 110 && creative.g < 170 && creative.b < 80)
        << "the creative fills the middle: " << creative.r << "," << creative.g << "," << creative.b;
    // 5 * 60 + 5 = 305 frames, just past the five seconds of the countdown at 60 frames a second.
    Frames(5 * 60 + 5);
    shot = Capture();
    const Rgb close = At(shot, CentreOf(vendor::FullScreenAd::kCloseButton) + engine::Vector2{30.f, 0.f});
    EXPECT_LT(close.r + close.g + close.b, 200) << "the close button shows after the countdown";
}

// The level-end boost is paid by the SDK's rewarded placement: closed early it pays nothing,
// watched to the end it starts the boost and quiets interstitials for a while.
TEST_F(SdkScreensTest, TheBoostOfferPlaysTheSdksRewardedAdThatPaysOnlyWhenWatchedToTheEnd) {
    constexpr const char* kBoostActive = "TRACKER_FOR_ACTIVE_WATER_POWER_MONETIZATION";
    GameStatesControl* states = GameStatesControl::instance.get();
    ASSERT_NE(states, nullptr);
    // Goes straight to the level-end state, where the boost is offered, without playing a level.
    states->ChangeGameStateTo(states->levelEnd.get());
    engine::ScriptedInput finger;
    auto* demoAds = com::velmor::gameplay::service::UniversalAdsController::Instance.get();

    ASSERT_TRUE(TapBoostOfferWhenTheSdksAdIsReady(finger)) << "no rewarded ad from the boost offer";
    // Asked while the ad is on screen. The demo network's controller may be absent, and then it
    // cannot be the one playing.
    EXPECT_FALSE(demoAds && demoAds->isShowingAd()) << "the demo network played instead of the SDK";
    Frames(3);
    // The text shows that the reward is still pending, so the close that follows is an early one.
    ExpectLettersOf(Capture(), "Reward in");
    TapAdClose(finger);
    // Ten frames give a wrongly granted reward time to arrive before the preference is read.
    Frames(10);
    EXPECT_EQ(engine::PreferenceStore::GetInt(kBoostActive), 0) << "an ad closed early paid the boost";

    // The second round needs both a new offer and a newly loaded ad, so the helper waits for the
    // two all over again.
    ASSERT_TRUE(TapBoostOfferWhenTheSdksAdIsReady(finger)) << "no second rewarded ad from the boost offer";
    // Up to 1800 frames for the ad to run to its end. The ad is closed only after this text, which
    // sets this round apart from the first.
    ASSERT_TRUE(FramesUntil([] { return render_testing::ShownTextStartingWith("Reward earned") != nullptr; }, 60 * 30))
        << "the rewarded ad never paid";
    TapAdClose(finger);
    EXPECT_EQ(engine::PreferenceStore::GetInt(kBoostActive), 1);
    // The offer's routine turns to the countdown at its next step: within a second, or, when
    // the offer faded out during the ad, after the pause before the next offer (up to 4 s).
    ASSERT_TRUE(FramesUntil([] { return engine::SceneObject::Find("BoostActivePanel") != nullptr; }, 60 * 8));
    Frames(30);  // faded in
    ExpectLettersOf(Capture(), "FAST BOAT");
    // Both values are on the real-time clock. The block on interstitials has to end later than
    // now.
    EXPECT_GT(BrivelSDK::MAXMan::SkipInterstitialUntil(), engine::Time::realtimeSinceStartup())
        << "a paid rewarded ad quiets interstitials";

}

// Hints after the level's free one are paid by the same rewarded placement: closed early the ad
// gives none, watched to the end it shows the hint for the board as it stands.
TEST_F(SdkScreensTest, AHintAfterTheFreeOnePlaysTheSdksRewardedAdAndShowsOnlyOnceWatched) {
    GameStatesControl* states = GameStatesControl::instance.get();
    ASSERT_NE(states, nullptr);
    states->ChangeGameStateTo(states->gameStart.get());
    Frames(120);  // the menu's banner, which covers the bottom row, goes at the SDK's next second
    MoveHintPresenter* hints = MoveHintPresenter::instance.get();
    ASSERT_NE(hints, nullptr);
    // Uses up the level's free hint by calling the presenter directly; the later hints go through
    // the button and its ad.
    hints->HintPlease();
    ASSERT_TRUE(FramesUntil([&] { return hints->shown(); }, 600)) << "the free hint never showed";
    // The free hint is taken away, so that shown() below can only become true through another
    // hint.
    hints->HideHint();
    engine::ScriptedInput finger;
    // Waits for a loaded ad before tapping. True means that the tap brought up a full-screen ad,
    // not that a hint was given.
    const auto tapHintWhenTheAdIsReady = [&] {
        if (!FramesUntil([] { return BrivelSDK::MAXMan::rewarded->IsReady(); }, 60 * 20)) return false;
        finger.Tap(CentreOf("HintButton"));
        return FramesUntil([] { return engine::SceneObject::Find(vendor::FullScreenAd::kObjectName) != nullptr; }, 60);
    };
    ASSERT_TRUE(tapHintWhenTheAdIsReady()) << "HINT played no rewarded ad";
    TapAdClose(finger);
    // Half a second for a hint that should not come, so the check does not pass merely by looking
    // too early.
    Frames(30);
    EXPECT_FALSE(hints->shown()) << "an ad closed early gave a hint";

    ASSERT_TRUE(tapHintWhenTheAdIsReady()) << "no second rewarded ad from HINT";
    ASSERT_TRUE(FramesUntil([] { return render_testing::ShownTextStartingWith("Reward earned") != nullptr; }, 60 * 30))
        << "the rewarded ad never paid";
    TapAdClose(finger);
    // The hint does not have to be there the moment the ad closes, so it gets the same 600 frames
    // as the free one.
    EXPECT_TRUE(FramesUntil([&] { return hints->shown(); }, 600)) << "the paid hint never showed";
}

TEST_F(SdkScreensTest, TheMenuShowsTheBannerAlongTheBottomAndThePrivacyButton) {
    Frames(70);  // the banner routine shows it within a second of the menu
    const RgbaImage shot = Capture();
    // A point 8 pixels from the left and bottom edges, inside the strip but clear of its text. The
    // texts checked below must be readable in the same picture, so the banner may not cover the
    // menu's own.
    const Rgb strip = At(shot, {8.f, 8.f});
    EXPECT_TRUE(strip.r > 230 && strip.g > 230 && strip.b > 230) << "the banner's white strip at the bottom";
    ExpectLettersOf(shot, "AD  Ice Floe Tycoon");
    ExpectLettersOf(shot, "Privacy");
    ExpectLettersOf(shot, "TAP TO START");
}

TEST_F(SdkScreensTest, TheABTestPanelShowsEachTestWithItsValueLabel) {
    BrivelSDK::ABMan* ab = BrivelSDK::ABMan::Instance.get();
    content::SdkDebugKeys* keys = nullptr;
    for (content::SdkDebugKeys* k : engine::ActiveComponentsInScenes<content::SdkDebugKeys>()) keys = k;
    ASSERT_NE(keys, nullptr);
    // Opens the panel by calling the debug keys' own method, so no key press has to be simulated.
    keys->OpenABTestPanel();
    ab = BrivelSDK::ABMan::Instance.get();
    ASSERT_NE(ab, nullptr);
    Frames(3);
    const RgbaImage shot = Capture();
    ExpectLettersOf(shot, "A/B tests");
    ExpectLettersOf(shot, "interstitial_gap_seconds");
    ExpectLettersOf(shot, "control, 2 min");  // the shipped remote value
    ExpectLettersOf(shot, "boat_speed");
    // A test without an answer from the server must say so in its label instead of showing a
    // value.
    ExpectLettersOf(shot, "server was silent");
    ExpectLettersOf(shot, "Apply");
}

}  // namespace
