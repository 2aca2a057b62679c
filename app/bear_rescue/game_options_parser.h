#pragma once
#include <optional>
#include <string>
#include <vector>

#include "options.h"

// Reads the command line of the game executable.
class GameOptionsParser {
public:
    // The options, or nothing with `error` saying what is wrong.
    static std::optional<GameOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static bool WantsHelp(const std::vector<std::string>& args);
    static const char* Usage();
};
