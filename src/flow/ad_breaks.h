#pragma once
#include "engine/scene/component.h"

// Where the game shows ads: the banner while the menu waits, and an interstitial between levels,
// as the player leaves a finished level for the next menu. Never over the level's end, where the
// celebration and the boost offer are; never in the first minutes of a run, before a designer-set
// level or soon after a rewarded ad the player chose to watch. The ad module's pacing (a minimum
// gap between interstitials) decides the rest.
class AdBreaks : public engine::Component {
public:
    int firstLevelWithInterstitial = 3;   // the level number the player sees
    float firstInterstitialAfterSeconds = 0.f;  // real time since the start of the run
    float quietAfterRewardedSeconds = 0.f;

    void OnStart() override;

    // Whether the menu shown now may open with the interstitial a finished level owes it.
    bool InterstitialAllowedNow() const;
    // A rewarded ad watched to its end, from whichever network played it.
    static void NoteRewardedAdWatched();

    // A finished level owes the next menu an interstitial; static, as the scene reloads between
    // levels, as is the time of the last rewarded ad.
    static bool interstitialDue;
    static float lastRewardedAt;

private:
    void OnMenuIdle();
    void OnGameStart();
    void OnLevelEnd();
};
