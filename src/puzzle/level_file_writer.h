#pragma once
#include <string>

#include "puzzle/level_data.h"

namespace puzzle {

// Writes level data in the format LevelFileParser reads; parsing the text gives the data back.
// Stage positions are written only where they differ from the derived defaults.
class LevelFileWriter {
public:
    static std::string Write(const LevelData& level);
};

}  // namespace puzzle
