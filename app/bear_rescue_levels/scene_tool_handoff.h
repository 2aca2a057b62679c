#pragma once
#include <ostream>

// Replaces this process with the scene tool beside this program's own file, given the same
// arguments (argv[1] on). Returns 1, having said why on `err`, only when it cannot be started.
int HandToSceneTool(int argc, char** argv, std::ostream& err);
