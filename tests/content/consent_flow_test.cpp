/*
 * Drives the consent screen through its buttons and toggles and checks what each path leaves
 * behind: the pair of answers, the stored preferences, the ad SDK's consent flag and the event
 * store whose uploads are held or released. Start points the SDK at a temporary folder, builds the
 * module with the game's own screen and runs a frame; the tests then press buttons or hand answers
 * straight to OnGDPRFlowResult. Preferences that stand for an earlier run have to be written
 * before Start, since the module acts on them as it comes up. The erase tests also reach the
 * store's file directly, to lock it or to fill it beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/consent_screen.h"
#include "engine/app/application.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/sqlite_database.h"
#include "engine/ui/rect_transform.h"
#include "sdk/consent/gdpr_man.h"
#include "sdk/consent/quick_link_button.h"
#include "sdk/sdk_test_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"
#include "vendor/runtime/vendor_runtime.h"

using namespace BrivelSDK;

namespace {

// One input on the consent screen. Proceed and Paranoia are its two buttons, whose effect depends
// on the page; the other two switch a toggle off and leave the page as it is.
enum class Press { Proceed, Paranoia, AnalyticsOff, AdsOff };

// The consent module with the game's own screen, as the SDK template builds it.
class ConsentFlowTest : public testing_support::EngineTest {
protected:
    // Sets the component's fields between AddComponent and the first frame, so they are in place
    // when that frame starts the module. The return type has to stay void, because ASSERT_NE
    // returns from the function without a value.
    void Start(std::vector<std::string> links = {}, bool askAtFirstLaunch = false) {
        // Comes before the component is made, so that the event store the module works with lies
        // in this test's folder.
        sdk_testing::UseSettings("", data.path());
        engine::SceneObject* o = engine::SceneObject::Create("GDPR");
        man = o->AddComponent<GDPRMan>();
        man->gdprTemplate = content::ConsentScreen::Template();
        man->showFlowOnFirstLaunch = askAtFirstLaunch;
        man->partnerLinks = std::move(links);
        man->gameTitle = "Bear Rescue";
        // The screen is there only after this frame, so gdprCanvas is read below it and not
        // earlier.
        RunFrames(1);
        screen = GDPRMan::gdprCanvas.get();
        ASSERT_NE(screen, nullptr);
    }
    // Runs the inputs in order with no frames between them: the screen changes page and reports
    // its answers inside the press itself, which is why callers can check the outcome right after.
    void Do(const std::vector<Press>& presses) {
        for (Press p : presses) {
            switch (p) {
                case Press::Proceed: screen->proceedButton->Press(); break;
                case Press::Paranoia: screen->paranoiaButton->Press(); break;
                case Press::AnalyticsOff: screen->analyticsToggle->SetIsOn(false); break;
                case Press::AdsOff: screen->adsToggle->SetIsOn(false); break;
            }
        }
    }
    // Looked up at each call and not kept, so it is the pipeline of the runtime current at that
    // moment.
    vendor::EventPipeline& Pipeline() { return *vendor::VendorRuntime::Current().pipeline(); }
    // Walks the whole store and adds each comparison as 0 or 1, so the result is the number of
    // events still kept under that name.
    int Stored(const char* name) {
        int n = 0;
        Pipeline().store()->ForEach([&](const vendor::StoredEvent& e) { n += e.name == name; });
        return n;
    }
    // Looks at the newest 100 events. A test here records ten or so of its own, so a forget
    // request is not pushed out of that window.
    int ForgetRequests() {
        int n = 0;
        for (const auto& e : vendor::VendorRuntime::Current().pipeline()->store()->Newest(100))
            n += e.name == "forget_device";
        return n;
    }
    // Reads the button's own switch, not whether its parents are shown too.
    bool ReopenVisible() const { return screen->disruptiveButton->gameObject().activeSelf(); }

    // New for each test, since the framework builds a fresh fixture object every time; events
    // stored by one test are not met by the next.
    testing_support::TempFolder data;
    // Neither pointer owns anything: the scene object holds the component, and both stay null
    // until Start has run.
    GDPRMan* man = nullptr;
    GDPRFlowController* screen = nullptr;
};

// Inputs counted from the intro page, and the answers the completion must get from them, in the
// order it takes them: analytics, then ads.
struct FlowCase {
    const char* name;
    std::vector<Press> presses;
    bool analytics, ads;
};

TEST_F(ConsentFlowTest, OnlyOptionsAcceptWithAToggleOffThenIUnderstandRefusesAPermission) {
    using P = Press;
    // Proceed accepts on the intro and benefits pages whatever the toggles say. On options it
    // accepts with both on and otherwise leads to the warning, where Proceed goes back to options
    // and Paranoia refuses. In the fifth case ads goes off, Proceed opens the warning, Proceed
    // returns to options, Paranoia steps back to benefits and Proceed there accepts, giving true,
    // true although the ads toggle was switched off.
    const std::vector<FlowCase> cases = {
        {"intro accepts at once", {P::Proceed}, true, true},
        {"benefits accepts", {P::Paranoia, P::Proceed}, true, true},
        {"options with both on accepts", {P::Paranoia, P::Paranoia, P::Proceed}, true, true},
        {"toggles off then back to benefits accepts",
         {P::Paranoia, P::Paranoia, P::AnalyticsOff, P::Paranoia, P::Proceed}, true, true},
        {"warning, fix settings, then back out", {P::Paranoia, P::Paranoia, P::AdsOff, P::Proceed, P::Proceed,
                                                  P::Paranoia, P::Proceed}, true, true},
        {"ads off and I understand", {P::Paranoia, P::Paranoia, P::AdsOff, P::Proceed, P::Paranoia}, true, false},
        {"both off and I understand",
         {P::Paranoia, P::Paranoia, P::AnalyticsOff, P::AdsOff, P::Proceed, P::Paranoia}, false, false},
    };
    // One screen serves every case, so a flow must not inherit the toggles of the one before: the
    // fourth case switches analytics off, yet the sixth expects it on without touching it.
    Start();
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<bool, bool>> results;
        screen->StartFlow([&](bool a, bool b) { results.push_back({a, b}); });
        EXPECT_EQ(screen->currentPage, GDPRpage::Intro);
        Do(c.presses);
        // The size is asserted first because the next line indexes the vector; exactly one entry
        // also shows that pages on the way report nothing.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], std::make_pair(c.analytics, c.ads));
        EXPECT_FALSE(screen->isOpen());
        screen->proceedButton->Press();  // a closed screen has forgotten its completion
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(ConsentFlowTest, EachPageShowsItsPanelAndButtonLabelsAndTheTextsNameTheGame) {
    const std::vector<std::tuple<GDPRpage, const char*, const char*>> pages = {
        {GDPRpage::Intro, "Awesome! I support that :)", "Manage Data Settings"},
        {GDPRpage::Benefits, "Awesome! I support that :)", "Next"},
        {GDPRpage::Options, "Accept", "Back"},
        {GDPRpage::Warning, "Let me fix my settings", "I understand"},
    };
    Start();
    for (const auto& [page, proceed, paranoia] : pages) {
        screen->SetPage(page);
        EXPECT_EQ(screen->proceedText->text, proceed);
        EXPECT_EQ(screen->paranoiaText->text, paranoia);
        // The panels are matched to the pages by position: child i belongs to the page whose enum
        // value is i. A page added or moved in the enum needs its panel at the same place.
        for (int i = 0; i < screen->panelRoot->transform().childCount(); ++i)
            EXPECT_EQ(screen->panelRoot->transform().GetChild(i)->gameObject().activeSelf(), i == static_cast<int>(page));
    }
    // No page has the value 7. The screen logs it and stays where the loop left it, on the last
    // page of the table.
    screen->SetPage(static_cast<GDPRpage>(7));
    EXPECT_TRUE(Logged("Unknown case!"));
    EXPECT_EQ(screen->currentPage, GDPRpage::Warning);
    EXPECT_EQ(screen->introHeader->text, "Make Bear Rescue better and stay free!");
    EXPECT_EQ(screen->benefitsTitle->text, "How your data makes Bear Rescue better!");
    EXPECT_EQ(screen->warningBody->text,
              "If you don't give us consent to use your data, you will be making our ability to support Bear Rescue "
              "harder, which may result in negatively affecting the user experience.");
    // rfind with position 0 can match at the very start only, so this checks the opening words and
    // leaves the rest of the text free.
    EXPECT_EQ(screen->introBody->text.rfind("Hey! We hope you're excited to try Bear Rescue. Before you get started", 0), 0u);
}

TEST_F(ConsentFlowTest, ResultsAreStoredReachTheAdSdkAndKeepTheReopenButtonWhileAPermissionIsRefused) {
    Start();
    const std::vector<std::tuple<bool, bool, bool>> results = {
        // analytics, ads, reopen button visible afterwards
        {true, false, true}, {true, true, false}, {false, true, true}, {false, false, true}};
    // The order of the rows counts. The second accepts everything after a refusal, so the button
    // has to disappear again, and the last refuses both, which the checks after the loop rely on.
    for (const auto& [analytics, ads, reopen] : results) {
        GDPRMan::RequestGDPRFlow();
        EXPECT_TRUE(GDPRMan::isGDPR_flowActive());
        // A flow asked for later opens on the options page, not on the intro as StartFlow does.
        EXPECT_EQ(screen->currentPage, GDPRpage::Options);
        EXPECT_FALSE(ReopenVisible()) << "hidden while the screen is open";
        screen->analyticsToggle->SetIsOn(analytics);
        screen->adsToggle->SetIsOn(ads);
        // With both toggles on this press accepts and closes the screen. With one off it only
        // opens the warning, so the next line is needed to finish.
        screen->proceedButton->Press();
        if (!(analytics && ads)) screen->paranoiaButton->Press();  // "I understand"
        EXPECT_FALSE(GDPRMan::isGDPR_flowActive());
        EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kAnalyticsKey), analytics ? 1 : 0);
        EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kAdsKey), ads ? 1 : 0);
        EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kChoiceKey), 1);
        EXPECT_EQ(vendor::AdMediationSdk::Current().HasUserConsent(), ads);
        EXPECT_EQ(ReopenVisible(), reopen);
        EXPECT_TRUE(man->IsReady());
    }
    // Opens the screen through the button itself instead of RequestGDPRFlow; both must lead to the
    // options page.
    screen->disruptiveButton->Press();
    EXPECT_TRUE(screen->isOpen());
    EXPECT_EQ(screen->currentPage, GDPRpage::Options);
    EXPECT_FALSE(screen->analyticsToggle->isOn()) << "the toggles show the stored answers";
}

TEST_F(ConsentFlowTest, TheForgetRequestIsSentAtMostOncePerDevice) {
    Start();
    // The first argument is analytics, the second ads. Refusing ads alone asks for no erasure; the
    // next call, with analytics refused, does.
    GDPRMan::OnGDPRFlowResult(true, false);
    EXPECT_EQ(ForgetRequests(), 0);
    GDPRMan::OnGDPRFlowResult(false, true);
    EXPECT_EQ(ForgetRequests(), 1);
    EXPECT_FALSE(vendor::VendorRuntime::Current().Record("analytics", "design", nlohmann::json::object()))
        << "nothing more is stored for analytics";
    GDPRMan::OnGDPRFlowResult(false, false);
    EXPECT_EQ(ForgetRequests(), 1);
}

TEST_F(ConsentFlowTest, ANextStartKeepsTheStoredAnswersAndDoesNotAskToForgetAgain) {
    // These stand for an earlier run, so they are written before Start. The forgot flag at 1 says
    // that the request was already made, which is why even the new refusal below leaves the count
    // at 0.
    engine::PreferenceStore::SetInt(GDPRMan::kChoiceKey, 1);
    engine::PreferenceStore::SetInt(GDPRMan::kAnalyticsKey, 0);
    engine::PreferenceStore::SetInt(GDPRMan::kAdsKey, 0);
    engine::PreferenceStore::SetInt(GDPRMan::kForgotKey, 1);
    Start();
    EXPECT_FALSE(vendor::AdMediationSdk::Current().HasUserConsent());
    EXPECT_TRUE(ReopenVisible());
    EXPECT_FALSE(vendor::VendorRuntime::Current().Record("analytics", "design", nlohmann::json::object()));
    GDPRMan::OnGDPRFlowResult(false, false);
    EXPECT_EQ(ForgetRequests(), 0);
}

TEST_F(ConsentFlowTest, TheModuleReportsReadyAtOnceAndWithoutTheFirstLaunchSwitchOpensNothingOnItsOwn) {
    Start();
    int reports = 0;
    // The report comes inside the call: the count is checked straight after, with no frame run in
    // between.
    man->InitializeSuperEarly(true, [&](IBrivelInitiatable* m) { reports += m == man; });
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(man->IsReady()) << "ready for use only once a choice has been made";
    EXPECT_FALSE(screen->isOpen());
    EXPECT_FALSE(ReopenVisible()) << "a fresh install has refused nothing";
    EXPECT_FALSE(Pipeline().uploadsHeld()) << "switched off, the SDK starts with consent";
}

// answerAccepts matters only without a stored choice, because the test returns before anyone
// answers otherwise.
struct FirstLaunchCase {
    const char* name;
    bool storedChoice, answerAccepts;
};
class FirstLaunchConsentTest : public ConsentFlowTest, public testing::WithParamInterface<FirstLaunchCase> {};

TEST_P(FirstLaunchConsentTest, AFirstLaunchAsksOnTheIntroPageAndSendsNothingUntilThePlayerHasAnswered) {
    const FirstLaunchCase& c = GetParam();
    // Written before Start, which decides on the strength of it whether to ask.
    if (c.storedChoice) engine::PreferenceStore::SetInt(GDPRMan::kChoiceKey, 1);
    Start({}, true);
    EXPECT_EQ(screen->isOpen(), !c.storedChoice);
    EXPECT_EQ(Pipeline().uploadsHeld(), !c.storedChoice);
    if (c.storedChoice) return;
    EXPECT_EQ(screen->currentPage, GDPRpage::Intro);
    EXPECT_TRUE(GDPRMan::isGDPR_flowActive()) << "the autoplay player and the ads wait for it";
    EXPECT_TRUE(Logged("<color=#440088>first time choice</color>"));
    // The refusal goes from intro through benefits to options, switches analytics off, and
    // confirms on the warning page. Ads stays on, so the answer is false, true and one erasure is
    // due.
    if (c.answerAccepts) Do({Press::Proceed});
    else Do({Press::Paranoia, Press::Paranoia, Press::AnalyticsOff, Press::Proceed, Press::Paranoia});
    EXPECT_FALSE(screen->isOpen());
    EXPECT_FALSE(GDPRMan::isGDPR_flowActive());
    EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kChoiceKey), 1);
    EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kAnalyticsKey), c.answerAccepts ? 1 : 0);
    EXPECT_FALSE(Pipeline().uploadsHeld()) << "answered: what may go (or the erasure) goes";
    EXPECT_EQ(ForgetRequests(), c.answerAccepts ? 0 : 1);
}
// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores, unlike the free text in FlowCase.
INSTANTIATE_TEST_SUITE_P(Answers, FirstLaunchConsentTest,
                         testing::Values(FirstLaunchCase{"FirstLaunchAccepted", false, true},
                                         FirstLaunchCase{"FirstLaunchRefused", false, false},
                                         FirstLaunchCase{"ChoiceStoredEarlier", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlowTest, AnEraseThatFailsLeavesTheForgetFlagUnsetHoldsUploadsAndIsRetriedUntilDone) {
    Start();
    // Recorded before the lock is taken, as they need to be written; they are what the erase has
    // to remove.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(vendor::VendorRuntime::Current().Record("analytics", "design", nlohmann::json::object()));
    // Another connection holds the write lock, as a second process or a stuck writer would.
    std::string error;
    auto other = engine::SqliteDatabase::Open(data.File(vendor::EventStore::kFileName), error);
    ASSERT_TRUE(other) << error;
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // statement. Reading stays possible, so the stored events can still be counted below.
    ASSERT_TRUE(other->Exec("BEGIN IMMEDIATE"));
    GDPRMan::OnGDPRFlowResult(false, true);
    ASSERT_EQ(LinesOf(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(LinesOf(engine::LogType::Error)[0].rfind("the device could not be forgotten: database is locked", 0), 0u)
        << LinesOf(engine::LogType::Error)[0];
    EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kForgotKey, 0), 0) << "not done, not recorded as done";
    EXPECT_TRUE(Pipeline().uploadsHeld()) << "the events that should be erased must not go out meanwhile";
    // A failed erase removes nothing: all ten are still there.
    EXPECT_EQ(Stored("design"), 10);
    EXPECT_FALSE(vendor::VendorRuntime::Current().Record("analytics", "design", nlohmann::json::object())) << "refused: nothing new";

    RunSeconds(3.0);  // retries after 1 s and 2 s find the lock still held
    EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kForgotKey, 0), 0);
    EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 1u) << "one line for the failure, not one per retry";
    // Gives the lock back without having changed anything in the store.
    ASSERT_TRUE(other->Exec("ROLLBACK"));
    // The waits double, so the retries fall about 1, 3 and 7 seconds after the failure. 3.0 and
    // 4.5 seconds make 7.5, just past the third.
    RunSeconds(4.5);  // the next retry, 4 s later
    EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kForgotKey, 0), 1);
    EXPECT_EQ(Stored("design"), 0);
    // The request is itself an event in the same store, so it has to outlive the erase that
    // removes the others.
    EXPECT_EQ(ForgetRequests(), 1);
    EXPECT_FALSE(Pipeline().uploadsHeld()) << "now the erasure request may go";
    EXPECT_TRUE(Logged("The device is forgotten now"));
}

// Forgotten once, allowed again in a later run: a new refusal sends no second forget request
// but must still stop the recording.
TEST_F(ConsentFlowTest, ARefusalAfterTheDeviceWasForgottenOnceStillStopsRecording) {
    engine::PreferenceStore::SetInt(GDPRMan::kChoiceKey, 1);
    engine::PreferenceStore::SetInt(GDPRMan::kAnalyticsKey, 1);
    engine::PreferenceStore::SetInt(GDPRMan::kAdsKey, 1);
    engine::PreferenceStore::SetInt(GDPRMan::kForgotKey, 1);
    Start();
    // The forgot flag alone must not stop recording: with analytics allowed again, events are
    // taken until the refusal below.
    EXPECT_TRUE(vendor::VendorRuntime::Current().Record("analytics", "design", nlohmann::json::object()));
    GDPRMan::OnGDPRFlowResult(false, true);
    EXPECT_EQ(ForgetRequests(), 0);
    EXPECT_FALSE(vendor::VendorRuntime::Current().Record("analytics", "design", nlohmann::json::object()));
}

TEST_F(ConsentFlowTest, ANextStartFinishesAnEraseThatFailedBeforeAnythingIsSent) {
    {
        // Uses the same folder that Start names again later, so the module finds these ten events
        // already in its store.
        sdk_testing::UseSettings("", data.path());
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(vendor::VendorRuntime::Current().Record("analytics", "design", nlohmann::json::object()));
    }
    // What the earlier run stored: analytics refused, the erase not done.
    engine::PreferenceStore::SetInt(GDPRMan::kChoiceKey, 1);
    // Analytics refused while kForgotKey is left unwritten is what tells the next start that an
    // erase is still owed.
    engine::PreferenceStore::SetInt(GDPRMan::kAnalyticsKey, 0);
    engine::PreferenceStore::SetInt(GDPRMan::kAdsKey, 1);
    Start();
    EXPECT_EQ(Stored("design"), 0);
    EXPECT_EQ(ForgetRequests(), 1);
    EXPECT_EQ(engine::PreferenceStore::GetInt(GDPRMan::kForgotKey, 0), 1);
}

TEST_F(ConsentFlowTest, LinkButtonsTakeTheirHeightNameAndOpenOnlyWebLinks) {
    // The fixed part has 24 characters, so 40 more make 64, the longest link that still gets the
    // low height of 65. One character more gets 95.
    const std::string link64 = "https://www.partner.com/" + std::string(40, 'a');
    const std::string link65 = link64 + "b";
    ASSERT_EQ(link64.size(), 64u);
    Start({link64, link65, "localhost", "javascript:alert(1)"});
    std::vector<std::string> opened;
    // The handler writes to a local vector, so it has to be taken out again before the test ends.
    engine::Application::SetUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    screen->StartFlow(nullptr);
    screen->SetPage(GDPRpage::Benefits);  // where the links are
    const engine::Transform& links = screen->linkRoot->transform();
    ASSERT_EQ(links.childCount(), 4);
    // A web link is named by its host without www and the ending; the other two keep their whole
    // text as the name.
    const std::vector<std::pair<float, std::string>> expect = {
        {65.f, "partner"}, {95.f, "partner"}, {65.f, "localhost"}, {65.f, "javascript:alert(1)"}};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& o = links.GetChild(i)->gameObject();
        EXPECT_EQ(o.GetComponent<engine::RectTransform>()->sizeDelta.y, expect[i].first);
        EXPECT_EQ(o.name, expect[i].second);
        o.GetComponent<QuickLinkButton>()->button->Press();
    }
    // All four buttons were pressed, but only the two web links got as far as the handler.
    EXPECT_EQ(opened, (std::vector<std::string>{link64, link65}));
    // Positions go down as y falls. The first link is 65 high, so the second has to lie more than
    // 65 below the top.
    EXPECT_LT(links.GetChild(1)->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y, -65.f)
        << "links are stacked, not drawn over each other";
    engine::Application::SetUrlHandler(nullptr);

    engine::SceneObject* bare = engine::SceneObject::Create("Bare");
    // A good link on an object that has nothing but the component: the message is about what the
    // button lacks, not about the address.
    bare->AddComponent<QuickLinkButton>()->SetLink("https://x.org");
    screen->linkRoot->GetComponentInChildren<QuickLinkButton>()->SetLink("");
    EXPECT_EQ(LinesOf(engine::LogType::Error),
              (std::vector<std::string>{"Please set link properly!", "Please set link properly!"}));
}

}  // namespace
