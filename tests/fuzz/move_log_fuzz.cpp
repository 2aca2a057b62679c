// Move logs from anywhere (--replay takes any file): reading never crashes, a read log's steps
// name only chunks and cells of the level, and played on a board they are refused or kept to
// its rules, undo included.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "level_invariants.h"
#include "puzzle/level_board_state.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/move_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const puzzle::LevelData level =
        *puzzle::LevelFileParser::Parse("water:\n. . D .\n. . . .\n. . . .\n. S . .\nice:\n. . . .\n. . . .\na a b b\n. . . .\n",
                                        "02_two_floes.level")
             .level;
    const puzzle::MoveLogRead read = puzzle::ReadMoveLogs(std::string(reinterpret_cast<const char*>(data), size), "fuzz.moves");
    if (!read.ok()) {
        fuzz::Expect(read.logs.empty(), "a refused file gives no logs");
        return 0;
    }
    for (const puzzle::MoveLog& log : read.logs) {
        fuzz::Expect(!log.levelFile.empty() && log.levelFile.find('/') == std::string::npos, "a level by its name alone");
        std::vector<puzzle::LoggedStep> steps;
        std::string error;
        if (!puzzle::ReadSteps(log, level, steps, error)) continue;
        puzzle::LevelBoardState board(level);
        std::vector<puzzle::Move> played;
        for (const puzzle::LoggedStep& step : steps) {
            fuzz::Expect(step.undo || (step.move.chunk >= 0 && step.move.chunk < static_cast<int>(level.chunks.size()) &&
                                       step.move.to >= 0 && step.move.to < level.cellCount()),
                         "a step names a chunk and a cell of the level");
            if (step.undo) {
                if (played.empty()) continue;
                fuzz::Expect(board.Play(played.back().Reversed()), "a played move can be taken back");
                played.pop_back();
            } else if (board.Play(step.move)) {
                played.push_back(step.move);
            }
        }
    }
    return 0;
}
