#pragma once
#include <ostream>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "options.h"

// The game without a window: the real scenes on a fixed 60 Hz clock, optionally played by the
// autoplay player and reported line by line on the timeline.
class HeadlessGame {
public:
    HeadlessGame(GameOptions options, engine::Platform platform, std::ostream& out, std::ostream& err);

    // The process exit status: 0 when it stopped as asked, 1 when it could not run.
    int Run();
    // After Run: the game time played and what the frame loop did meanwhile.
    double playedSeconds() const { return playedSeconds_; }
    const engine::FrameLoopCounts& frameLoopCounts() const { return loopCounts_; }

    // Without --seconds or --levels the headless game stops after this much game time.
    static constexpr double kDefaultSeconds = 60.0;
    // With only --levels, it gives up after this much game time per level asked for: an
    // autoplayed level takes well under a minute.
    static constexpr double kSecondsPerLevel = 120.0;

private:
    GameOptions options_;
    engine::Platform platform_;
    std::ostream& out_;
    std::ostream& err_;
    double playedSeconds_ = 0.0;
    engine::FrameLoopCounts loopCounts_;
};
