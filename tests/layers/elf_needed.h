#pragma once
#include <string>
#include <vector>

namespace layer_testing {

// The libraries an ELF program or library names as needed (its DT_NEEDED entries), in order:
// what the loader brings in before the program's first line runs. Reads only the headers and the
// dynamic section. Empty with `error` set when the file is not a 64-bit ELF file of this machine.
std::vector<std::string> NeededLibraries(const std::string& path, std::string& error);

}  // namespace layer_testing
