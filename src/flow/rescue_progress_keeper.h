#pragma once
#include "engine/scene/component.h"

// Stores the next level as soon as the boat has the bear aboard, so a player who quits from the
// level's end (or the app is killed there) goes on with the next level. The level on screen keeps
// its number until NEXT LEVEL, and a replay of the won level (retry, restart) plays it again
// without taking the stored win back.
class RescueProgressKeeper : public engine::Component {
public:
    // The replay is chosen at creation, so the scene's level is known before its start hooks
    // (the game scene builds only that level's objects).
    void OnCreate() override;
    void OnStart() override;

    // The won level a reloading scene is to play again; static, as the scene reloads in between.
    static int replayDisplayed;

private:
    void OnLevelSuccess();
    void OnSceneRestart();
};
