#pragma once
#include "engine/core/handle.h"

class LevelResultEvaluationSystem;

// Counts the levels won and moved on from: a success followed by the shown level number
// going up (the next-level button), whether the scene reloads or stays.
class LevelProgressWatch {
public:
    void AfterFrame();
    int levelsWon() const { return levelsWon_; }

private:
    engine::Handle<LevelResultEvaluationSystem> attachedTo_;
    bool successSeen_ = false;
    int lastDisplayed_ = -1;
    int levelsWon_ = 0;
};
