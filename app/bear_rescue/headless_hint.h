#pragma once
#include <string>

// The line that tells a player without a display how to play headless, naming this program so
// that the command works from wherever they stand: as typed when it was found on the PATH,
// else by its full path.
std::string HeadlessHint(const std::string& program);
