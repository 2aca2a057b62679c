/*
 * Subscribes once to each new result system's success event, and compares the displayed level
 * index with the last one after every frame.
 */
#include "level_progress_watch.h"

#include "flow/game_management_main.h"
#include "flow/level_result_evaluation_system.h"

void LevelProgressWatch::AfterFrame() {
    LevelResultEvaluationSystem* result = LevelResultEvaluationSystem::instance.get();
    if (result && attachedTo_.get() != result) {
        attachedTo_ = result;
        result->actionLevelSuccess.Add([this] { successSeen_ = true; }, result, this);
    }
    GameManagementMain* management = GameManagementMain::instance.get();
    if (!management) return;
    const int displayed = management->levelIndexDisplayed;
    // The stored -1 keeps a first reading from counting; a success waits, over however many
    // frames, until the index rises.
    if (lastDisplayed_ >= 0 && displayed > lastDisplayed_ && successSeen_) {
        ++levelsWon_;
        successSeen_ = false;
    }
    lastDisplayed_ = displayed;
}
