// Every screen of the game at phone, tablet and desktop window sizes, with the SDK's widgets and
// ads: no widget leaves the window, none overlaps another, no text is cut, nothing is drawn over a
// full-screen ad that is not part of it, and the boat and the bear are never covered by a widget.
// Widgets are walked as the renderer draws them, so every panel added to the scene is checked.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game_startup.h"
#include "content/sdk_content.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/animation/animator.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/physics/scene_components.h"
#include "flow/game_states_control.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/menu_notices.h"
#include "flow/move_hint_presenter.h"
#include "flow/pause_menu.h"
#include "layout_check.h"
#include "render/text_rasterizer.h"
#include "render/ui_draw_collector.h"
#include "rescue_run_stage.h"
#include "sdk/ads/max_man.h"
#include "sdk/bootstrap/brivel.h"
#include "sdk/consent/gdpr_flow_controller.h"
#include "sdk/consent/gdpr_man.h"
#include "services/monetization/ui_monetization_controller.h"
#include "support/temp_folder.h"
#include "vendor/ad_mediation/ad_overlays.h"
#include "vendor/ad_mediation/ad_units.h"
#include "window_game_test.h"

namespace {

using com::velmor::gameplay::service::UIMonetizationController;

struct WindowSize {
    int width, height;
};

class LayoutMatrixTest : public render_testing::WindowGameTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(StartWholeGameWithSureAds(data.path())) << "the SDK never got ready";
        Frames(80);  // the menu's banner ad
        frontEnd.ResizeWindow(GetParam().width, GetParam().height);
        ASSERT_TRUE(FramesUntil([] { return engine::Screen::width() == GetParam().width &&
                                            engine::Screen::height() == GetParam().height; },
                                30))
            << "the window did not take the size";
    }

    // Checks the frame as it is drawn now, under `what` in messages.
    void ExpectLaidOut(const std::string& what, bool figuresInView = false) {
        SCOPED_TRACE(what);
        frontEnd.Render();  // the widgets' places as drawn this frame
        const auto draws = render::UiDrawCollector::Collect();
        ASSERT_FALSE(draws.empty());
        for (const std::string& fault : render_testing::LayoutFaults(draws, GetParam().width, GetParam().height, fitter))
            ADD_FAILURE() << fault;
        if (figuresInView) ExpectUncovered(draws);
        if (const char* keep = std::getenv("BEAR_KEEP_SCREENSHOTS"); keep && *keep)
            Screenshot("layout-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "-" + what);
    }
    // The boat and the bear, what the player plays for, are never under a widget.
    void ExpectUncovered(const std::vector<render::UiDraw>& draws) {
        for (const char* figure : {"BoatBody", "BearModel"}) {
            engine::SceneObject* o = engine::SceneObject::Find(figure);
            ASSERT_NE(o, nullptr) << figure;
            const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(o->transform().position());
            for (const render::UiDraw& d : draws) {
                const bool fills = d.rect.width >= GetParam().width - 1 && d.rect.height >= GetParam().height - 1;
                if (d.color.a > 0.05f && !fills && d.rect.Contains({p.x, p.y}))
                    ADD_FAILURE() << render_testing::WidgetName(d) << " covers the " << figure;
            }
        }
    }
    void Enter(engine::Handle<GameState>& state) {
        GameStatesControl::instance->ChangeGameStateTo(state.get());
        Frames(3);
    }
    static UIMonetizationController* Boost() {
        auto found = engine::ActiveComponentsInScenes<UIMonetizationController>();
        return found.empty() ? nullptr : found.front();
    }
    static void SetBoostActive(bool active) {
        UIMonetizationController* boost = Boost();
        ASSERT_NE(boost, nullptr);
        engine::PreferenceStore::SetInt(boost->ActiveKey(), active ? 1 : 0);
        engine::PreferenceStore::SetInt(boost->RemainingTimeKey(), active ? 90 : 0);
    }

    testing_support::TempFolder data;
    std::unique_ptr<render::TextRasterizer> rasterizer = render::MakeTextRasterizer();
    render::TextFitter fitter{*rasterizer};
};

TEST_P(LayoutMatrixTest, EveryScreenFitsTheWindowWithoutOverlaps) {
    GameStatesControl* machine = GameStatesControl::instance.get();
    ASSERT_NE(machine, nullptr);
    // The menu with everything it can show at once: the banner ad, a refused consent's button,
    // both notices and a boost counting down.
    if (auto* notices = engine::ActiveComponentsInScenes<MenuNotices>().front()) {
        notices->noAudioDeviceNotice->SetActive(true);
        notices->levelsStartAgainNotice->SetActive(true);
    }
    BrivelSDK::GDPRFlowController* consent = BrivelSDK::GDPRMan::gdprCanvas.get();
    ASSERT_NE(consent, nullptr);
    consent->disruptiveButton->gameObject().SetActive(true);
    SetBoostActive(true);
    Boost()->StartMonetizationController();
    Frames(30);
    ExpectLaidOut("menu", /*figuresInView=*/true);
    engine::ActiveComponentsInScenes<MenuNotices>().front()->levelsStartAgainNotice->SetActive(false);

    Enter(machine->gameStart);
    ExpectLaidOut("play", true);
    // What HINT can put up besides its hand: its longest line, and the notice of a board with no
    // way across.
    MoveHintPresenter* hints = MoveHintPresenter::instance.get();
    ASSERT_NE(hints, nullptr);
    hints->message->text = "NO HINT AD READY: TRY AGAIN SOON";
    hints->message->gameObject().SetActive(true);
    Frames(1);
    ExpectLaidOut("play with the hint's line", true);
    hints->HideAll();
    hints->stuckNotice->SetActive(true);
    Frames(1);
    ExpectLaidOut("play on a stuck board", true);
    hints->HideAll();
    LevelResultEvaluationSystem::instance->SetLevelResultTo(LevelResultEvaluationSystem::LevelResultType::Success);
    Frames(2);
    ExpectLaidOut("rescued in play");

    Enter(machine->levelEnd);
    Frames(20);
    ExpectLaidOut("level end with the boost counting down");
    SetBoostActive(false);
    engine::SceneObject::Find("BoostActivePanel")->SetActive(false);
    engine::SceneObject* offer = nullptr;
    for (auto* o : engine::ActiveComponentsInScenes<engine::Animator>())
        if (o->gameObject().name == "BoostOffer") o->SetTrigger("APPEAR");
    for (auto* t : engine::ActiveComponentsInScenes<UIMonetizationController>())
        if (t->panelForOffer) offer = t->panelForOffer.get();
    ASSERT_NE(offer, nullptr);
    offer->SetActive(true);
    Frames(25);
    ExpectLaidOut("level end with the boost offer");

    PauseMenu::instance->Pause();
    Frames(2);
    ExpectLaidOut("paused");
    // The shade lets the scene show through, so no text of the level's panels may print there.
    for (const render::UiDraw& d : render::UiDrawCollector::Collect())
        for (const engine::SceneObject* o = d.source ? &d.source->gameObject() : nullptr; o; o = o->parentObject())
            if (o->name == "StatePanels") ADD_FAILURE() << render_testing::WidgetName(d) << " shows under the pause panel";
    PauseMenu::instance->Resume();

    // The refused consent's button takes taps where it is drawn, under the game's own canvas.
    engine::ScriptedInput finger;
    finger.Tap(engine::RectTransform::ScreenRectOf(consent->disruptiveButton->gameObject()).center());
    ASSERT_TRUE(FramesUntil([&] { return consent->isOpen(); }, 30)) << "Data settings did not open the consent screen";
    consent->SetPage(BrivelSDK::GDPRpage::Options);
    Frames(3);
    ExpectLaidOut("consent options");
    consent->Disable();

    ASSERT_TRUE(FramesUntil([] { return BrivelSDK::MAXMan::rewarded->IsReady(); }, 600));
    BrivelSDK::MAXMan::ShowRV(nullptr);
    Frames(3);
    ExpectLaidOut("rewarded ad");
    engine::SceneObject* close = engine::SceneObject::Find(vendor::FullScreenAd::kCloseButton);
    ASSERT_NE(close, nullptr);
    finger.Tap(engine::RectTransform::ScreenRectOf(*close).center());
    ASSERT_TRUE(FramesUntil([] { return engine::SceneObject::Find(vendor::FullScreenAd::kObjectName) == nullptr; }, 60));

    ASSERT_TRUE(FramesUntil([] { return vendor::AdUnits::Current().StateOf(BrivelSDK::MAXMan::interstitial->adUnitId) ==
                                        vendor::AdUnitState::Ready; },
                            600));
    BrivelSDK::MAXMan::ShowInterstitial();
    Frames(3);
    ExpectLaidOut("interstitial");
}

// Phones held upright (small, common, large), a tablet-like and two desktop windows.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutMatrixTest,
                         ::testing::Values(WindowSize{320, 480}, WindowSize{360, 640}, WindowSize{540, 960},
                                           WindowSize{1080, 1920}, WindowSize{1280, 1000}, WindowSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
