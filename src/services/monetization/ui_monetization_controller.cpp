/*
 * Grants a timed benefit for watching a rewarded video and runs the panels that offer it and show
 * its countdown. The active flag and the remaining seconds live in the preference store, not in
 * members. A completed ad writes both; the routine finds the flag on a later pass and deducts one
 * second at a time until DeductRemainingTime clears it. While nothing is active and a video is
 * ready, the same routine shows the offer at random intervals.
 */
#include "services/monetization/ui_monetization_controller.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "services/ads/universal_ads_controller.h"

namespace com::velmor::gameplay::service {

using engine::PreferenceStore;

void UIMonetizationController::OnCreate() {
    if (adButton) adButton->onClick.Add(this, &UIMonetizationController::OnAdButtonClicked);
}

void UIMonetizationController::OnAdButtonClicked() {
    UniversalAdsController* ads = UniversalAdsController::Instance.get();
    if (!ads || !ads->IsRewardedVideoAdReady() || IsMonetizationActive()) return;
    // The callback holds a handle rather than this, because the controller may be gone when the ad
    // completes.
    ads->ShowRewardVideoAd([handle = engine::Handle<UIMonetizationController>(this)] {
        if (handle) handle->OnRewardedVideoCompleted();
    });
}

void UIMonetizationController::OnRewardedVideoCompleted() {
    // The time is stored before the flag, and both before the event, so whoever sees the benefit
    // active also finds its full duration.
    PreferenceStore::SetInt(RemainingTimeKey(), durationForMonetization);
    PreferenceStore::SetInt(ActiveKey(), 1);
    OnMonetizationStart.Invoke();
}

bool UIMonetizationController::IsMonetizationActive() const { return PreferenceStore::GetInt(ActiveKey(), 0) == 1; }

int UIMonetizationController::GetRemainingTimeForMonetization() const {
    return PreferenceStore::GetInt(RemainingTimeKey(), 0);
}

void UIMonetizationController::DeductRemainingTime() {
    const int r = GetRemainingTimeForMonetization();
    if (r <= 0) return;
    PreferenceStore::SetInt(RemainingTimeKey(), r - 1);
    // Only the step from 1 to 0 ends the benefit; the early return above keeps later calls from
    // firing the end event again.
    if (r == 1) {
        PreferenceStore::SetInt(ActiveKey(), 0);
        OnMonetizationEnd.Invoke();
    }
}

// 65 gives "01:05" (65 / 60 = 1, 65 % 60 = 5), and 45 gives "00:45".
std::string UIMonetizationController::FormatRemainingTime(int s) {
    const std::string minutes = (s < 60 && s > -60) ? "00" : "0" + std::to_string(s / 60);
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%02d", s % 60);
    return minutes + ":" + seconds;
}

void UIMonetizationController::StartMonetizationController() {
    if (m_IsMonetizationControllerRunning) return;
    m_IsMonetizationControllerRunning = true;
    // A routine asked to stop runs its countdown to the end first: it goes on instead of a
    // second one, which would take two seconds off every second.
    if (routine_ && engine::Engine::Current().routines().IsRunning(routine_)) return;
    routine_ = StartRoutine(ControllerForMonetization());
}

void UIMonetizationController::StopMonetizationController() {
    // The routine tests this flag only between passes, so a countdown or offer under way still
    // finishes.
    m_IsMonetizationControllerRunning = false;
    if ((panelForOffer && panelForOffer->activeInHierarchy()) ||
        (panelForPurchased && panelForPurchased->activeInHierarchy()))
        SetTrigger("DISAPPEAR");
}

void UIMonetizationController::SetTrigger(const char* trigger) {
    if (panelAnimatorReference) panelAnimatorReference->SetTrigger(trigger);
}

void UIMonetizationController::ShowPanels(bool offer, bool purchased) {
    if (panelForOffer) panelForOffer->SetActive(offer);
    if (panelForPurchased) panelForPurchased->SetActive(purchased);
}

float UIMonetizationController::RandomSeconds(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random_);
}

engine::SteppedRoutine UIMonetizationController::ControllerForMonetization() {
    const engine::WaitForSeconds oneSecond{1.f};
    while (m_IsMonetizationControllerRunning) {
        UniversalAdsController* ads = UniversalAdsController::Instance.get();
        if (IsMonetizationActive()) {
            // Announces a benefit already active when the routine gets here; after a fresh ad,
            // listeners hear the event a second time.
            OnMonetizationStart.Invoke();
            ShowPanels(false, true);
            SetTrigger("APPEAR");
            const int count = GetRemainingTimeForMonetization();  // fixed when the countdown starts
            for (int i = 0; i < count; ++i) {
                if (remainingTimeText) remainingTimeText->text = FormatRemainingTime(GetRemainingTimeForMonetization());
                co_await oneSecond;
                DeductRemainingTime();
            }
            SetTrigger("DISAPPEAR");
            // With randomDelayOnOffer at 10 the wait is 5 to 10 seconds, and the panels are
            // swapped only after it.
            co_await engine::WaitForSeconds{RandomSeconds(randomDelayOnOffer * 0.5f, randomDelayOnOffer * 1.f)};
            ShowPanels(true, false);
        } else if (ads && ads->IsRewardedVideoAdReady()) {
            co_await engine::WaitForSeconds{RandomSeconds(randomDelayOnOffer * 0.6f, randomDelayOnOffer * 0.8f)};
            ShowPanels(true, false);
            SetTrigger("APPEAR");
            // The offer stays for 5 to 9 seconds, both included, and is checked each second so a
            // completed ad cuts it short.
            const int shown = std::uniform_int_distribution<int>(5, 9)(random_);
            for (int i = 0; i < shown && !IsMonetizationActive(); ++i) co_await oneSecond;
            // Skipped once the benefit is active, as the next pass swaps the panels itself.
            if (!IsMonetizationActive()) SetTrigger("DISAPPEAR");
        } else {
            // Without this wait the loop would spin and never yield while no video is ready.
            co_await oneSecond;
        }
    }
}

}  // namespace com::velmor::gameplay::service
