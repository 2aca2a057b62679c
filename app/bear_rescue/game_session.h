#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "autoplay_player.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "game_data_folder.h"
#include "game_moves.h"
#include "level_progress_watch.h"
#include "options.h"

// One run of the game, whatever shows it: the claimed data folder with the saved progress, the
// engine with its log file there, the levels and the moves to replay, the built-in player, the
// scenes and their start. The desktop, headless and browser front ends each open one, add what
// they show and hear it through between Open and Begin, then drive its frames.
class GameSession {
public:
    struct Settings {
        double scriptedDelta = 0.0;  // 0: real time
        AutoplayPlayer::Planning planning = AutoplayPlayer::Planning::OffTheFrame;
        // A replay without --levels or --seconds ends once its logs' levels are won; a window stays
        // open for the person watching.
        bool replayEnds = false;
        // The least a line must be to reach stderr (in a browser, its console).
        engine::LogType stderrLevel = engine::LogType::Warning;
        // The log file in the data folder moves aside at this size, keeping this many old ones.
        long logFileMaxBytes = 1 << 20;
        int logFilesKept = 2;
        // What the front end's machine brings (HTTP, video, stack traces), installed before the
        // engine starts.
        engine::Platform platform;
    };
    // Null with `error` set when the data folder cannot be made or another game holds it.
    static std::unique_ptr<GameSession> Open(const GameOptions& options, const Settings& settings, std::string& error);

    engine::Engine& engine() { return *engine_; }
    const std::string& dataFolder() const { return folder_->path(); }

    // Loads the levels (refusals go to `err`) and the moves to replay, installs the scenes and
    // boots the engine. False with `error` set when the replay cannot be read.
    bool Begin(std::ostream& err, std::string& error);
    // Around each engine frame: the built-in player's input before, the progress after.
    void BeforeFrame();
    void AfterFrame();
    // The levels to win: those asked for on the command line, else a replay's where it ends.
    std::optional<int> levelsWanted() const { return levelsWanted_; }
    bool finished() const { return levelsWanted_ && progress_.levelsWon() >= *levelsWanted_; }
    int levelsWon() const { return progress_.levelsWon(); }
    // Keeps what the player has done; every front end calls it on the way out.
    void Save();

private:
    GameSession(const GameOptions& options, const Settings& settings) : options_(options), settings_(settings) {}

    GameOptions options_;
    Settings settings_;
    // Before the engine, so it outlives what the engine writes into it.
    std::unique_ptr<GameDataFolder> folder_;
    std::unique_ptr<engine::Engine> engine_;
    GameMoves moves_;
    std::optional<AutoplayPlayer> autoplay_;
    std::optional<int> levelsWanted_;
    LevelProgressWatch progress_;
};
