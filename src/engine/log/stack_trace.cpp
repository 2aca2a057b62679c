#include "engine/log/stack_trace.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// The process's modules as DWARF sees them, read once; libdwfl is not thread-safe, so every
// use holds the lock.
std::mutex dwflMutex;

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

std::string DescribeFrame(Dwfl* dwfl, std::uintptr_t pc) {
    Dwfl_Module* module = dwfl ? dwfl_addrmodule(dwfl, pc) : nullptr;
    const char* symbol = module ? dwfl_module_addrname(module, pc) : nullptr;
    std::string line;
    if (symbol) {
        line = Demangled(symbol);
        // Every frame reads "name (...)" so the place that follows stands after a ") ".
        if (line.empty() || line.back() != ')') line += " ()";
    } else {
        const char* moduleName = module ? dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr)
                                        : nullptr;
        char address[32];
        std::snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>(pc));
        line = std::string(moduleName ? moduleName : "?") + " [" + address + "]";
        return line;
    }
    Dwfl_Line* source = module ? dwfl_module_getsrc(module, pc) : nullptr;
    int lineNumber = 0;
    const char* file = source ? dwfl_lineinfo(source, nullptr, &lineNumber, nullptr, nullptr, nullptr) : nullptr;
    if (file) line += " (at " + std::string(file) + ":" + std::to_string(lineNumber) + ")";
    return line;
}

}  // namespace

std::string CaptureStackTrace(int skip) {
    void* frames[48];
    const int count = backtrace(frames, 48);
    std::string out;
    std::lock_guard lock(dwflMutex);
    Dwfl* dwfl = ProcessDebugInfo();
    // Looking a place up in the debug information is slow, and the same places recur.
    static std::unordered_map<std::uintptr_t, std::string> described;
    std::vector<const std::string*> lines;
    for (int i = 0; i < count; ++i) {
        // A return address points after the call; one byte back lies inside the calling line.
        const auto pc = reinterpret_cast<std::uintptr_t>(frames[i]) - 1;
        auto [it, fresh] = described.try_emplace(pc);
        if (fresh) it->second = DescribeFrame(dwfl, pc);
        lines.push_back(&it->second);
    }
    // This function's frame comes first, after a sanitizer's interceptor where there is one;
    // without names, the first frame is taken for it.
    size_t first = 1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->rfind("engine::CaptureStackTrace", 0) == 0) {
            first = i + 1;
            break;
        }
    for (size_t i = first + static_cast<size_t>(std::max(skip, 0)); i < lines.size(); ++i) {
        out += *lines[i];
        out += '\n';
    }
    return out;
}

}  // namespace engine
