#pragma once
#include <ostream>
#include <string>
#include <vector>

// `bear-rescue-levels path`: runs the game's own path search on an open square grid with some
// sockets occupied and prints its result. Arguments follow the command's name.
class PathSearchCommand {
public:
    static constexpr const char* kUsage =
        "usage: bear-rescue-levels path W H --start S --dest D [--blocked i,j,...] [--log] [--reference] "
        "[--budget N]\n  W = H from 1 to 16; N from 0 to 2000000 (default 1000000)";
    // Exit status: 0 after a search, solved or not; 2 for bad arguments.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
