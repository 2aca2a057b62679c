#pragma once
#include <ostream>
#include <string>
#include <vector>

// Sub-commands of bear-rescue-levels that need the puzzle model alone. Each returns the
// process exit status; the commands that need scene objects run in the scene tool.
int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Prints the solver's fewest moves for a level as a move log.
int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
