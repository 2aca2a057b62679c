#pragma once
#include "engine/scene/component.h"

// Where the game shows ads: the banner while the menu waits, and an interstitial between levels,
// as the player leaves a finished level for the next menu (from a designer-set level on, so a
// fresh install starts without them; the ad module's pacing decides the rest). Never over the
// level's end, where the celebration and the boost offer are.
class AdBreaks : public engine::Component {
public:
    int firstLevelWithInterstitial = 3;  // the level number the player sees

    void OnStart() override;

    // A finished level owes the next menu an interstitial; static, as the scene reloads between
    // levels.
    static bool interstitialDue;

private:
    void OnMenuIdle();
    void OnGameStart();
    void OnLevelEnd();
};
