/*
 * Checks a replay file against the game's levels and prepares the stored settings for the run.
 * Load must succeed before BeforeBoot, which uses the replay and first level it found.
 */
#include "game_moves.h"

#include "base/terminal_text.h"
#include "board/level_board_model.h"
#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"
#include "game_preferences.h"

bool GameMoves::Load(const GameOptions& options, const std::vector<puzzle::LevelData>& levels, std::string& error) {
    replay_.clear();
    if (options.replay.empty()) return true;
    const puzzle::MoveLogRead read = puzzle::ReadMoveLogFile(options.replay);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    for (std::size_t i = 0; i < read.logs.size(); ++i) {
        const puzzle::MoveLog& log = read.logs[i];
        int index = -1;
        for (std::size_t l = 0; l < levels.size() && index < 0; ++l)
            if (puzzle::LevelFileName(levels[l]) == log.levelFile) index = static_cast<int>(l);
        if (index < 0) {
            error = base::TerminalSafe(options.replay) + ": the game has no level " + base::TerminalSafe(log.levelFile);
            return false;
        }
        // Parsed only to prove that the moves fit the level; the steps are dropped and the raw
        // logs kept.
        std::vector<puzzle::LoggedStep> steps;
        if (!puzzle::ReadSteps(log, levels[index], steps, error)) {
            error = base::TerminalSafe(options.replay) + ": " + error;
            return false;
        }
        if (i == 0) firstLevel_ = index;
    }
    // Assigned only after every log has passed, so a failed Load leaves no replay behind.
    replay_ = read.logs;
    return true;
}

std::string GameMoves::LogFolderFor(const GameDataFolder& folder) {
    // An empty folder name stands for a run that keeps no logs.
    if (!folder.keepsProgress()) return "";
    return folder.path() + "/moves";
}

void GameMoves::BeforeBoot(const GameDataFolder& folder) const {
    LevelBoardModel::logFolder = LogFolderFor(folder);
    if (!replay_.empty()) engine::PreferenceStore::SetInt(kLevelIndexDisplayedKey, firstLevel_);
}
