#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "desktop_platform/debug_info_library.h"

namespace desktop_platform {

// Names code addresses of this process from its DWARF debug information: "function (at
// file:line)", "function ()" without a line, "module [0x...]" without a name. Loads the library
// and reads the process's modules on the first address. Without the library every answer is
// empty (the engine then keeps the bare address), and stderr says why, once. Not thread-safe:
// the engine calls it under its lock.
class DebugInfoSymbolizer {
public:
    explicit DebugInfoSymbolizer(std::shared_ptr<DebugInfoLibrary> library) : dw_(std::move(library)) {}
    DebugInfoSymbolizer(const DebugInfoSymbolizer&) = delete;
    DebugInfoSymbolizer& operator=(const DebugInfoSymbolizer&) = delete;
    ~DebugInfoSymbolizer();

    std::string Describe(std::uintptr_t address);

private:
    // The process's modules, read once; null when they cannot be.
    Dwfl* Session();

    const std::shared_ptr<DebugInfoLibrary> dw_;
    bool started_ = false;
    Dwfl_Callbacks callbacks_{};
    Dwfl* session_ = nullptr;
};

// One symbolizer for the process, on the system's libdw (what the desktop platform installs).
std::string DescribeFromDebugInfo(std::uintptr_t address);

}  // namespace desktop_platform
