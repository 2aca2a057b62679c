#include "flow/ad_breaks.h"

#include "flow/game_management_main.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "sdk/ads/max_man.h"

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
}

void AdBreaks::OnGameStart() {
    if (BrivelSDK::MAXMan::banner) BrivelSDK::MAXMan::HideBanner();
}

void AdBreaks::OnLevelEnd() {
    if (!BrivelSDK::MAXMan::interstitial || !GameManagementMain::instance) return;
    if (GameManagementMain::instance->levelIndexDisplayed + 1 < firstLevelWithInterstitial) return;
    BrivelSDK::MAXMan::ShowInterstitial();
}
