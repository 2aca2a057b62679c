#include "desktop_platform/debug_info_symbolizer.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace desktop_platform {

namespace {

Dwfl* ProcessDebugInfo() {
    static Dwfl* dwfl = [] {
        static char* debugPath = nullptr;
        static const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                                                 &debugPath};
        Dwfl* d = dwfl_begin(&callbacks);
        if (!d) return d;
        if (dwfl_linux_proc_report(d, getpid()) != 0 || dwfl_report_end(d, nullptr, nullptr) != 0) {
            dwfl_end(d);
            return static_cast<Dwfl*>(nullptr);
        }
        return d;
    }();
    return dwfl;
}

std::string Demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : name;
    std::free(plain);
    return out;
}

}  // namespace

std::string DescribeFromDebugInfo(std::uintptr_t pc) {
    Dwfl* dwfl = ProcessDebugInfo();
    Dwfl_Module* module = dwfl ? dwfl_addrmodule(dwfl, pc) : nullptr;
    const char* symbol = module ? dwfl_module_addrname(module, pc) : nullptr;
    if (!symbol) {
        const char* moduleName = module ? dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr)
                                        : nullptr;
        char address[32];
        std::snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>(pc));
        return std::string(moduleName ? moduleName : "?") + " [" + address + "]";
    }
    std::string line = Demangled(symbol);
    // Every frame reads "name (...)" so the place that follows stands after a ") ".
    if (line.empty() || line.back() != ')') line += " ()";
    Dwfl_Line* source = dwfl_module_getsrc(module, pc);
    int lineNumber = 0;
    const char* file = source ? dwfl_lineinfo(source, nullptr, &lineNumber, nullptr, nullptr, nullptr) : nullptr;
    if (file) line += " (at " + std::string(file) + ":" + std::to_string(lineNumber) + ")";
    return line;
}

}  // namespace desktop_platform
