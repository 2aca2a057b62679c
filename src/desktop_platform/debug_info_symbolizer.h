#pragma once
#include <cstdint>
#include <string>

namespace desktop_platform {

// Names a code address of this process from its DWARF debug information (libdw):
// "function (at file:line)", "function ()" without a line, "module [0x...]" without a name.
// Reads the process's modules on first use. Not thread-safe: the engine calls it under its lock.
std::string DescribeFromDebugInfo(std::uintptr_t address);

}  // namespace desktop_platform
