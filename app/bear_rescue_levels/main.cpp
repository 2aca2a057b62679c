/*
 * Picks the sub-command named by the first argument and returns its exit status. Generating,
 * checking and solving run in this process. The commands that need the game's libraries are handed
 * to the scene tool, which takes this process's place, so control returns here only when it could
 * not be started.
 */
#include <iostream>
#include <string>
#include <vector>

#include "base/terminal_text.h"
#include "commands.h"
#include "scene_tool_handoff.h"

namespace {

// The caller picks the stream: help that was asked for goes to standard output, while help that
// follows a mistake goes to the error stream and leaves piped output empty.
void PrintUsage(std::ostream& out) {
    out << "usage: bear-rescue-levels <command> ...\n"
           "  build W H                       print a new all-water level of W x H cells (W = H)\n"
           "  generate SIZE --moves N ...     make a level the solver proves, reproducibly from --seed\n"
           "  generate --plan FILE --out DIR  make every level of a plan\n"
           "  check [--curve] FILE...         validate and solve level files; --curve also measures\n"
           "                                  each level and checks the difficulty curve\n"
           "  solve FILE                      print the fewest moves as a move log (one move a line,\n"
           "                                  as 'letter row,collumn>row,collumn')\n"
           "  path W H --start S --dest D [--blocked i,j,...] [--log] [--reference]\n"
           "                                  run the game's path search on an open grid\n"
           "  render FILE OUT.png             draw the level as the game shows it at its start\n"
           "  verdicts FOLDER                 check every level of FOLDER and write the verdicts the\n"
           "                                  game reads at start, instead of solving, beside them\n";
}

}  // namespace

int main(int argc, char** argv) {
    // This must come first: argv[1] and the range from argv + 2 below rely on at least one
    // argument. With exactly one, the range is empty and the command gets no arguments.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    // These need the game's libraries, so they run in the tool that links the game.
    if (command == "build" || command == "path" || command == "render" || command == "verdicts")
        return HandToSceneTool(argc, argv, std::cerr);
    if (command == "generate") return RunGenerateCommand(args, std::cout, std::cerr);
    if (command == "check") return RunCheckCommand(args, std::cout, std::cerr);
    if (command == "solve") return RunSolveCommand(args, std::cout, std::cerr);
    if (command == "help" || command == "--help" || command == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    // The scene tool's commands have returned above, so a word that reaches this point matches
    // nothing in the usage text.
    std::cerr << "bear-rescue-levels: unknown command '" << base::TerminalSafe(command) << "'\n";
    PrintUsage(std::cerr);
    return 2;
}
