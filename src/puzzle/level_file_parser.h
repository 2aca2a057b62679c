#pragma once
#include <optional>
#include <string>

#include "puzzle/level_data.h"
#include "puzzle/level_file_error.h"

namespace puzzle {

struct LevelParseResult {
    std::optional<LevelData> level;  // set exactly when the file is good
    LevelFileError error;            // the first fault found otherwise
    bool ok() const { return level.has_value(); }
};

// Reads the designer's level files. A file is a few `key = value` lines and two layers of
// equal square grids, each under its header line, written as the grid is seen from above
// (the first row is the far line, the first character the left cell; spaces are ignored):
//
//   water:       . open water   X blocked   S start   D destination
//   ice:         . no ice       a-z one letter per chunk, each a straight run of 1 to 3 cells
//
// Keys: name, chapter (levels in a row with the same chapter are one chapter of the map),
// fieldOfView, runSpeedMultiplier, and the stage positions playerInitialPos, playerDancingPos,
// BearPosOne, bearDancingPos as "x y z" in cells from the grid's centre.
// Lines starting with '#' are comments. Never throws: a bad file gives its first fault.
class LevelFileParser {
public:
    static LevelParseResult Parse(const std::string& text, const std::string& fileName);
    static LevelParseResult ParseFile(const std::string& path);

    static constexpr int kMinSize = 2;
    static constexpr int kMaxSize = 16;
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
};

}  // namespace puzzle
