#pragma once
#include <ostream>
#include <string>
#include <vector>

// The sub-commands of bear-rescue-levels that need the game's libraries (scene objects, the
// content's level library), run by it in this tool.
// Each returns the process exit status.
int RunBuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPathCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Draws a level as the game shows it at its start, into a PNG file (needs a display).
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Checks every level of a folder and writes the verdicts the game reads at start beside them.
int RunVerdictsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
