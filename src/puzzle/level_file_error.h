#pragma once
#include <string>

#include "base/terminal_text.h"

namespace puzzle {

// Why a level file was refused, and where. Line and column count from 1; 0 means the whole file.
struct LevelFileError {
    std::string fileName;
    int line = 0;
    int column = 0;
    std::string reason;

    // "levels/03.level:5:7: unknown character 'q' ...", safe to print: the file's name is the
    // player's and the reason quotes the file only through escapes.
    std::string Describe() const {
        std::string out = base::TerminalSafe(fileName);
        if (line > 0) out += ":" + std::to_string(line);
        if (column > 0) out += ":" + std::to_string(column);
        return out + ": " + reason;
    }
};

}  // namespace puzzle
