/*
 * Looks up the libdwfl functions used to turn addresses into names and source lines, storing each
 * in a typed pointer of the shared library object.
 */
#include "desktop_platform/debug_info_library.h"

namespace desktop_platform {

std::shared_ptr<DebugInfoLibrary> DebugInfoLibrary::System() {
    static const auto system = std::make_shared<DebugInfoLibrary>(BEAR_LIBDW_SONAME);
    return system;
}

std::string DebugInfoLibrary::Bind() {
    Find(begin, "dwfl_begin");
    Find(end, "dwfl_end");
    Find(linux_proc_report, "dwfl_linux_proc_report");
    Find(report_end, "dwfl_report_end");
    Find(addrmodule, "dwfl_addrmodule");
    Find(module_addrname, "dwfl_module_addrname");
    Find(module_info, "dwfl_module_info");
    Find(module_getsrc, "dwfl_module_getsrc");
    Find(lineinfo, "dwfl_lineinfo");
    Find(linux_proc_find_elf, "dwfl_linux_proc_find_elf");
    Find(standard_find_debuginfo, "dwfl_standard_find_debuginfo");
    // No global start is needed here; DebugInfoSymbolizer opens its own session through begin.
    return {};
}

}  // namespace desktop_platform
