#include <iostream>
#include <string>
#include <vector>

#include "base/terminal_text.h"
#include "commands.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: bear-rescue-levels <command> ...\n"
           "  build W H                       print a new all-water level of W x H cells (W = H)\n"
           "  check FILE...                   validate and solve level files\n"
           "  path W H --start S --dest D [--blocked i,j,...] [--log] [--reference]\n"
           "                                  run the game's path search on an open grid\n"
           "  render FILE OUT.png             draw the level as the game shows it at its start\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "build") return RunBuildCommand(args, std::cout, std::cerr);
    if (command == "check") return RunCheckCommand(args, std::cout, std::cerr);
    if (command == "path") return RunPathCommand(args, std::cout, std::cerr);
    if (command == "render") return RunRenderCommand(args, std::cout, std::cerr);
    if (command == "help" || command == "--help" || command == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    std::cerr << "bear-rescue-levels: unknown command '" << base::TerminalSafe(command) << "'\n";
    PrintUsage(std::cerr);
    return 2;
}
