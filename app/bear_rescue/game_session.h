#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay_player.h"
#include "content/level_data.h"
#include "engine/core/engine.h"
#include "level_progress_watch.h"
#include "options.h"

// One run of the game, whatever shows it: the saved progress, the engine with its log file in
// the data folder, the levels, the built-in player, the scenes and their start. The desktop,
// headless and browser front ends each open one, add what they show and hear it through
// between Open and Begin, then drive its frames.
class GameSession {
public:
    struct Settings {
        double scriptedDelta = 0.0;  // 0: real time
        AutoplayPlayer::Planning planning = AutoplayPlayer::Planning::OffTheFrame;
        // The least a line must be to reach stderr (in a browser, its console).
        engine::LogType stderrLevel = engine::LogType::Warning;
        // The log file in the data folder moves aside at this size, keeping this many old ones.
        long logFileMaxBytes = 1 << 20;
        int logFilesKept = 2;
    };
    // Null with `error` set when the saved progress cannot be opened.
    static std::unique_ptr<GameSession> Open(const GameOptions& options, const Settings& settings, std::string& error);

    engine::Engine& engine() { return *engine_; }
    const std::string& dataFolder() const { return dataFolder_; }

    // Loads the levels (refusals go to `err`), installs the scenes and boots the engine.
    void Begin(std::ostream& err);
    // Around each engine frame: the built-in player's input before, the progress after.
    void BeforeFrame();
    void AfterFrame();
    // The levels asked for on the command line are won.
    bool finished() const;
    int levelsWon() const { return progress_.levelsWon(); }
    // Keeps what the player has done; every front end calls it on the way out.
    void Save();

private:
    GameSession(const GameOptions& options, const Settings& settings) : options_(options), settings_(settings) {}

    GameOptions options_;
    Settings settings_;
    std::string dataFolder_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<AutoplayPlayer> autoplay_;
    LevelProgressWatch progress_;
};
