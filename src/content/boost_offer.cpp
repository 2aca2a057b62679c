#include "content/boost_offer.h"

#include <algorithm>

#include "content/ui_widget_builder.h"
#include "content/wide_screen_anchor.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "flow/ad_breaks.h"
#include "flow/game_state.h"
#include "flow/panel_game_state_script.h"
#include "rescue/player_path_follow_system.h"
#include "sdk/ads/max_man.h"

using com::velmor::gameplay::service::UIMonetizationController;
using engine::SceneObject;

namespace content {
namespace {

constexpr const char* kTrackerName = "WATER_POWER";
// Designer values of the offer.
constexpr int kBoostSeconds = 90;
constexpr int kOfferDelaySeconds = 5;
constexpr engine::Color kOffer{0.55f, 0.25f, 0.80f};
constexpr engine::Color kActive{0.10f, 0.20f, 0.35f, 0.85f};
constexpr engine::Vector2 kCountdownAnchor{0.5f, 0.205f};
constexpr engine::Vector2 kOfferAnchor{0.5f, 0.498f};
// Beside the board on a screen wider than tall, under the level's end buttons and the menu's.
constexpr float kCountdownWideHeight = 0.26f;
constexpr float kOfferWideHeight = 0.33f;

// The offer's ad: the publisher SDK's rewarded placement when it has an ad loaded, so the boost
// pays as the SDK's pacing and reporting expect; otherwise the controller's own ads front
// answers, so a player without the SDK's fill still gets the offer that was shown.
void PlayBoostAd(const engine::Handle<UIMonetizationController>& boost) {
    if (!boost || boost->IsMonetizationActive()) return;
    if (!BrivelSDK::MAXMan::rewarded || !BrivelSDK::MAXMan::rewarded->IsReady()) {
        boost->OnAdButtonClicked();
        return;
    }
    BrivelSDK::MAXMan::ShowRV([boost](bool paid) {
        if (paid && boost) boost->OnRewardedVideoCompleted();
    });
}

}  // namespace

void BoostPanelFade::OnTick() {
    if (!animator) return;
    if (animator->IsTriggerSet("APPEAR")) {
        animator->ResetTrigger("APPEAR");
        appearing_ = true;
    }
    if (animator->IsTriggerSet("DISAPPEAR")) {
        animator->ResetTrigger("DISAPPEAR");
        appearing_ = false;
    }
    const float step = engine::Time::unscaledDeltaTime() / kFadeSeconds;
    shown_ = std::clamp(shown_ + (appearing_ ? step : -step), 0.f, 1.f);
    for (const auto& panel : panels) {
        if (!panel) continue;
        panel->alpha = shown_;
        panel->interactable = panel->blocksRaycasts = shown_ > 0.f;
    }
}

void WaterPowerBoost::OnStart() {
    if (boat) baseRunSpeed_ = boat->runSpeed;
    // A boost bought earlier goes on counting through this level; the offer waits for its end.
    if (boost && boost->IsMonetizationActive()) boost->StartMonetizationController();
}

void WaterPowerBoost::OnTick() {
    if (!boat || !boost) return;
    boat->runSpeed = baseRunSpeed_ * (boost->IsMonetizationActive() ? kSpeedFactor : 1.f);
}

UIMonetizationController* BuildBoostOffer(GameState* menuIdle, GameState* levelEnd, SceneObject* uiRoot,
                                          PlayerPathFollowSystem* boat) {
    SceneObject* levelEndPanel =
        levelEnd && levelEnd->panelOfThisState ? &levelEnd->panelOfThisState->gameObject() : nullptr;
    if (!levelEndPanel || !uiRoot) {
        engine::Log::Error("Boost offer: no level-end panel or UI root in the game scene; no boost offer");
        return nullptr;
    }
    SceneObject* holder = SceneObject::Create("BoostOffer", uiRoot);
    holder->AddComponent<engine::RectTransform>()->Stretch();
    auto* animator = holder->AddComponent<engine::Animator>();

    // The offer sits on the level-end panel just under the result's buttons, above the shore where
    // the camera frames the boat and the dancing figures: it shows only there.
    SceneObject* offer = SceneObject::Create("BoostOfferPanel", levelEndPanel);
    Rect(offer, kOfferAnchor, {400.f, 60.f});
    AnchorForScreenShape(offer, kOfferAnchor, kOfferWideHeight);
    auto* offerFade = offer->AddComponent<engine::CanvasGroup>();
    engine::Button* adButton =
        ButtonWidget(offer, "BoostAdButton", "WATCH AD: FAST BOAT", {0.5f, 0.5f}, kOffer, {400.f, 60.f}, 28);
    offer->SetActive(false);

    // Above the menu's sound notice and start button, clear of the ad banner along the bottom.
    SceneObject* active = SceneObject::Create("BoostActivePanel", holder);
    Rect(active, kCountdownAnchor, {300.f, 48.f});
    WideScreenAnchor* countdownPlace = AnchorForScreenShape(active, kCountdownAnchor, kCountdownWideHeight);
    // At the level's end the figures dance low on the screen: the countdown takes the offer's
    // place under the buttons, which it never shares with the offer.
    levelEnd->actionOnStateTrigger.Add(
        [countdownPlace] {
            countdownPlace->uprightAnchor = kOfferAnchor;
            countdownPlace->wideHeight = kOfferWideHeight;
        },
        countdownPlace);
    if (menuIdle)
        menuIdle->actionOnStateTrigger.Add(
            [countdownPlace] {
                countdownPlace->uprightAnchor = kCountdownAnchor;
                countdownPlace->wideHeight = kCountdownWideHeight;
            },
            countdownPlace);
    auto* activeFade = active->AddComponent<engine::CanvasGroup>();
    auto* backdrop = active->AddComponent<engine::Image>();
    backdrop->color = kActive;
    backdrop->raycastTarget = false;
    Label(active, "Title", "FAST BOAT", {0.33f, 0.5f}, {170.f, 44.f}, 26);
    engine::Text* remaining = Label(active, "RemainingTime", "", {0.80f, 0.5f}, {100.f, 44.f}, 28);
    active->SetActive(false);

    auto* fade = holder->AddComponent<BoostPanelFade>();
    fade->animator = animator;
    fade->panels = {offerFade, activeFade};

    holder->SetActive(false);  // configured before its creation hook, as in a scene file
    auto* boost = holder->AddComponent<UIMonetizationController>();
    boost->trackerName = kTrackerName;
    boost->durationForMonetization = kBoostSeconds;
    boost->randomDelayOnOffer = kOfferDelaySeconds;
    boost->panelAnimatorReference = animator;
    boost->panelForOffer = offer;
    boost->panelForPurchased = active;
    boost->remainingTimeText = remaining;
    // The button is the content's own (PlayBoostAd), not the controller's: it asks the SDK first.
    adButton->onClick.Add([handle = engine::Handle<UIMonetizationController>(boost)] { PlayBoostAd(handle); });
    // Whichever network played it, a rewarded ad just watched keeps interstitials away a while.
    boost->OnMonetizationStart.Add(&AdBreaks::NoteRewardedAdWatched);
    auto* power = holder->AddComponent<WaterPowerBoost>();
    power->boost = boost;
    power->boat = boat;
    holder->SetActive(true);
    levelEnd->actionOnStateTrigger.Add(boost, &UIMonetizationController::StartMonetizationController);
    return boost;
}

}  // namespace content
