#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/input/scripted_input.h"
#include "engine/math/vector.h"
#include "kept_widgets.h"
#include "puzzle/level_data.h"
#include "puzzle/level_planner.h"
#include "puzzle/level_solver.h"
#include "puzzle/move_log.h"

class GameStatesControl;

// A built-in player: taps to start, solves each level with the level solver and performs
// every move as a finger would (a tap on the chunk, a drag over frames, a release), then taps
// next level (or retry after a failure). Call BeforeFrame before every engine frame. Given
// move logs, it plays theirs instead, level by level, an undo as a tap on UNDO.
// Levels are solved on a thread of their own from the moment the level is known, so no frame
// waits for the solver.
class AutoplayPlayer {
public:
    enum class Planning {
        OffTheFrame,        // frames go on while the solver works; the moves start when it is done
        WaitBetweenFrames,  // the first move waits for the plan, so a fixed clock sees every move
                            // on the same frame, however long the solver takes
    };
    // `levels` are the level files the game scene was built from, by level index.
    explicit AutoplayPlayer(std::vector<puzzle::LevelData> levels, Planning planning = Planning::OffTheFrame,
                            std::vector<puzzle::MoveLog> replay = {});

    void BeforeFrame();

    int movesPerformed() const { return movesPerformed_; }

private:
    void PlayCurrentLevel();
    // Starts solving the level of this scene once, when it is first seen.
    void PlanLevelOf(GameStatesControl& machine);
    // True once the plan is at hand; false while the solver is still at work.
    bool PlanReady();
    bool ChunksAtRest() const;
    void PerformMove(const puzzle::ChunkMove& move);
    // The steps of the replay's next log, when it is of the level at `levelIndex`.
    void TakeLoggedSteps(int levelIndex);
    // Taps the centre of the named widget when it is shown; false when it is not.
    bool TapWidget(const char* objectName);
    // At level end: true once the celebration has been watched (or waited for long enough).
    bool CelebrationWatched(GameStatesControl& machine);

    std::vector<puzzle::LevelData> levels_;
    engine::ScriptedInput finger_;
    KeptWidgets widgets_;
    // The level being played: the machine of its scene and its remaining moves.
    engine::Handle<GameStatesControl> plannedFor_;
    int plannedLevel_ = -1;
    Planning planning_;
    puzzle::LevelPlanner planner_;
    std::vector<puzzle::LoggedStep> steps_;
    size_t nextMove_ = 0;
    std::vector<puzzle::MoveLog> replay_;
    size_t nextLog_ = 0;
    int movesPerformed_ = 0;
    // Frames spent at the current level end, and whether its confetti has played.
    engine::Handle<GameStatesControl> levelEndOf_;
    int levelEndFrames_ = 0;
    bool confettiSeen_ = false;
};
