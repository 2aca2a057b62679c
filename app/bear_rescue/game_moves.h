#pragma once
#include <string>
#include <vector>

#include "game_data_folder.h"
#include "options.h"
#include "puzzle/level_data.h"
#include "puzzle/move_log.h"

// The move logs of a run: where the levels played keep theirs, and the logs --replay plays.
class GameMoves {
public:
    // Reads --replay's file, if any, against the levels of the game; false with `error` set when
    // it cannot be read or names a level or move the game does not have.
    bool Load(const GameOptions& options, const std::vector<puzzle::LevelData>& levels, std::string& error);
    // Once the engine has its store, before it boots: the folder of the logs (none for a run on
    // a throwaway store) and, for a replay, the level it starts at.
    void BeforeBoot(const GameDataFolder& folder) const;

    const std::vector<puzzle::MoveLog>& replay() const { return replay_; }
    // Where the levels played keep their logs: "moves" in the data folder.
    static std::string LogFolderFor(const GameDataFolder& folder);

private:
    std::vector<puzzle::MoveLog> replay_;
    int firstLevel_ = 0;
};
