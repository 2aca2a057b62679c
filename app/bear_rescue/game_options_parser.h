#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "options.h"

// Reads the command line of the game executable.
class GameOptionsParser {
public:
    // Longest run --seconds may ask for, and most levels --levels may: a week of game time (a
    // headless game idling on its menu gets through a day in seconds) and more levels than any
    // run plays through, so a slip of the keyboard is refused, not run.
    static constexpr double kMostSeconds = 604800.0;
    static constexpr int kMostLevels = 1'000'000;

    // The options, or nothing with `error` saying what is wrong. `warnings` gets a line for each
    // option given more than once (the last one counts).
    static std::optional<GameOptions> Parse(const std::vector<std::string>& args, std::string& error,
                                            std::vector<std::string>& warnings);
    // Parse, with each warning said on `err` as the game says them, made safe for a terminal.
    static std::optional<GameOptions> ParseAndWarn(const std::vector<std::string>& args, std::string& error,
                                                   std::ostream& err);
    static bool WantsHelp(const std::vector<std::string>& args);
    static const std::string& Usage();
};
