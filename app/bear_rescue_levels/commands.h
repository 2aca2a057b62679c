#pragma once
#include <ostream>
#include <string>
#include <vector>

// Sub-commands of bear-rescue-levels. Each returns the process exit status.
int RunBuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Prints the solver's fewest moves for a level as a move log.
int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPathCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Draws a level as the game shows it at its start, into a PNG file (needs a display).
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
