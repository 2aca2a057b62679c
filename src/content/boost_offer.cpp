#include "content/boost_offer.h"

#include <algorithm>

#include "content/ui_widget_builder.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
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

void BoostPanelSlide::OnTick() {
    if (!animator) return;
    if (animator->IsTriggerSet("APPEAR")) {
        animator->ResetTrigger("APPEAR");
        appearing_ = true;
    }
    if (animator->IsTriggerSet("DISAPPEAR")) {
        animator->ResetTrigger("DISAPPEAR");
        appearing_ = false;
    }
    if (shownY_.size() != panels.size()) {
        shownY_.clear();
        for (const auto& p : panels) shownY_.push_back(p ? p->anchoredPosition.y : 0.f);
    }
    const float step = engine::Time::unscaledDeltaTime() / kSlideSeconds;
    shown_ = std::clamp(shown_ + (appearing_ ? step : -step), 0.f, 1.f);
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) panels[i]->anchoredPosition.y = shownY_[i] + (1.f - shown_) * hiddenOffset;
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

UIMonetizationController* BuildBoostOffer(GameState* levelEnd, SceneObject* uiRoot, PlayerPathFollowSystem* boat) {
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
    auto* offerRect = Rect(offer, {0.5f, 0.498f}, {400.f, 60.f});
    engine::Button* adButton =
        ButtonWidget(offer, "BoostAdButton", "WATCH AD: FAST BOAT", {0.5f, 0.5f}, kOffer, {400.f, 60.f}, 28);
    offer->SetActive(false);

    SceneObject* active = SceneObject::Create("BoostActivePanel", holder);
    auto* activeRect = Rect(active, {0.5f, 0.085f}, {360.f, 56.f});
    auto* backdrop = active->AddComponent<engine::Image>();
    backdrop->color = kActive;
    backdrop->raycastTarget = false;
    Label(active, "Title", "FAST BOAT", {0.32f, 0.5f}, {200.f, 50.f}, 28);
    engine::Text* remaining = Label(active, "RemainingTime", "", {0.78f, 0.5f}, {140.f, 50.f}, 30);
    active->SetActive(false);

    auto* slide = holder->AddComponent<BoostPanelSlide>();
    slide->animator = animator;
    slide->panels = {offerRect, activeRect};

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
    auto* power = holder->AddComponent<WaterPowerBoost>();
    power->boost = boost;
    power->boat = boat;
    holder->SetActive(true);
    levelEnd->actionOnStateTrigger.Add(boost, &UIMonetizationController::StartMonetizationController);
    return boost;
}

}  // namespace content
