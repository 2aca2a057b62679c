#pragma once
#include <ostream>
#include <string>
#include <vector>

// The sub-commands of bear-rescue-levels that build scene objects, run by it in this tool.
// Each returns the process exit status.
int RunBuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPathCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Draws a level as the game shows it at its start, into a PNG file (needs a display).
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
