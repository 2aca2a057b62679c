#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/move.h"

namespace puzzle {

// One level played, as its log: the level's file name, then a line per move in MoveText's form
// and an "undo" line for each move taken back. A log file holds one or more of them, each
// opening with "level NAME"; blank lines and lines starting with '#' are passed over.
struct MoveLog {
    static constexpr const char* kUndoLine = "undo";
    static constexpr std::size_t kMostBytes = 1 << 20;  // a log file larger than this is refused

    std::string levelFile;  // the name only, as LevelData::fileName ends
    std::vector<std::string> lines;

    std::string Text() const;
};

// One entry of a log, read against its level.
struct LoggedStep {
    bool undo = false;
    Move move;  // when not undo
};

// What reading a log file gives: the logs, or the first fault with its line.
struct MoveLogRead {
    std::vector<MoveLog> logs;
    std::string error;  // empty when read
    bool ok() const { return error.empty(); }
};
MoveLogRead ReadMoveLogs(std::string_view text, std::string_view fileName);
MoveLogRead ReadMoveLogFile(const std::string& path);

// The log's lines as steps of `level`; false with `error` set at the first line that names no
// move of the level.
bool ReadSteps(const MoveLog& log, const LevelData& level, std::vector<LoggedStep>& steps, std::string& error);

// The level's file name as logs name it: the last part of its path.
std::string LevelFileName(const LevelData& level);

// Keeps `log` as a new file in `folder` and removes all but the `kept` newest logs there; false
// with `error` set when the folder cannot be written.
bool KeepMoveLog(const std::string& folder, const MoveLog& log, int kept, std::string& error);

}  // namespace puzzle
