#pragma once
#include "engine/scene/component.h"

// Where the game shows ads: the banner while the menu waits, an interstitial when a level ends
// (from a designer-set level on, so a fresh install starts without them; the ad module's
// pacing decides the rest).
class AdBreaks : public engine::Component {
public:
    int firstLevelWithInterstitial = 3;  // the level number the player sees

    void OnStart() override;

private:
    void OnMenuIdle();
    void OnGameStart();
    void OnLevelEnd();
};
