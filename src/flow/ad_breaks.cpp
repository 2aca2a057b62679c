/*
 * Turns entries into the level loop's states into ad calls. OnStart subscribes to three states:
 * level end records whether an interstitial is owed, menu idle shows the banner and settles that
 * debt, and game start hides the banner. NoteRewardedAdWatched stands outside this cycle and only
 * moves the start of the quiet period.
 */
#include "flow/ad_breaks.h"

#include <limits>

#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "flow/game_management_main.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "sdk/ads/max_man.h"

bool AdBreaks::interstitialDue = false;
// Minus infinity plus any finite quiet period is still in the past, so no quiet period applies
// before the first rewarded ad.
float AdBreaks::lastRewardedAt = -std::numeric_limits<float>::infinity();
ENGINE_STATIC_RESET({
    AdBreaks::interstitialDue = false;
    AdBreaks::lastRewardedAt = -std::numeric_limits<float>::infinity();
});

void AdBreaks::OnStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine) return;
    if (machine->menuIdle) machine->menuIdle->actionOnStateTrigger.Add(this, &AdBreaks::OnMenuIdle);
    if (machine->gameStart) machine->gameStart->actionOnStateTrigger.Add(this, &AdBreaks::OnGameStart);
    if (machine->levelEnd) machine->levelEnd->actionOnStateTrigger.Add(this, &AdBreaks::OnLevelEnd);
}

// Without the ad module (no ad SDK configured) the game simply shows no ads.
void AdBreaks::OnMenuIdle() {
    if (BrivelSDK::MAXMan::banner) BrivelSDK::MAXMan::ShowBanner();
    if (!interstitialDue) return;
    // Cleared before the checks, so an interstitial refused now is dropped, not put off to a later
    // menu.
    interstitialDue = false;
    if (BrivelSDK::MAXMan::interstitial && InterstitialAllowedNow()) BrivelSDK::MAXMan::ShowInterstitial();
}

bool AdBreaks::InterstitialAllowedNow() const {
    const float now = engine::Time::realtimeSinceStartup();
    return now >= firstInterstitialAfterSeconds && now >= lastRewardedAt + quietAfterRewardedSeconds;
}

void AdBreaks::NoteRewardedAdWatched() { lastRewardedAt = engine::Time::realtimeSinceStartup(); }

void AdBreaks::OnGameStart() {
    if (BrivelSDK::MAXMan::banner) BrivelSDK::MAXMan::HideBanner();
}

void AdBreaks::OnLevelEnd() {
    if (!GameManagementMain::instance) return;
    // The index counts from 0: with a threshold of 3, index 1 owes nothing and index 2 owes an
    // interstitial.
    interstitialDue = GameManagementMain::instance->levelIndexDisplayed + 1 >= firstLevelWithInterstitial;
}
