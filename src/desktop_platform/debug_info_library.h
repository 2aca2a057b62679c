#pragma once
#include <elfutils/libdwfl.h>

#include <memory>
#include <string>

#include "desktop_platform/shared_library.h"

namespace desktop_platform {

// libdw, opened when a stack trace is first named rather than at start: most runs never name
// one. The functions are set once Load() has said true.
class DebugInfoLibrary : public SharedLibrary {
public:
    // The system's libdw, by the soname of the headers this program was built with.
    static std::shared_ptr<DebugInfoLibrary> System();

    explicit DebugInfoLibrary(std::string file) : SharedLibrary("the debug information library", std::move(file)) {}

    decltype(&::dwfl_begin) begin = nullptr;
    decltype(&::dwfl_end) end = nullptr;
    decltype(&::dwfl_linux_proc_report) linux_proc_report = nullptr;
    decltype(&::dwfl_report_end) report_end = nullptr;
    decltype(&::dwfl_addrmodule) addrmodule = nullptr;
    decltype(&::dwfl_module_addrname) module_addrname = nullptr;
    decltype(&::dwfl_module_info) module_info = nullptr;
    decltype(&::dwfl_module_getsrc) module_getsrc = nullptr;
    decltype(&::dwfl_lineinfo) lineinfo = nullptr;
    // For the session's callbacks.
    decltype(&::dwfl_linux_proc_find_elf) linux_proc_find_elf = nullptr;
    decltype(&::dwfl_standard_find_debuginfo) standard_find_debuginfo = nullptr;

private:
    std::string Bind() override;
};

}  // namespace desktop_platform
