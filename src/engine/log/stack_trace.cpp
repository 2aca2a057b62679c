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

// Looking a place up in the debug information is slow, and the same places recur.
const std::string& Described(Dwfl* dwfl, std::uintptr_t pc) {
    static std::unordered_map<std::uintptr_t, std::string> described;
    auto [it, fresh] = described.try_emplace(pc);
    if (fresh) it->second = DescribeFrame(dwfl, pc);
    return it->second;
}

bool StartsWithAny(const std::string& line, const char* const* prefixes) {
    for (; prefixes && *prefixes; ++prefixes)
        if (line.rfind(*prefixes, 0) == 0) return true;
    return false;
}

}  // namespace

struct StackTrace::State {
    std::vector<std::uintptr_t> pcs;
    size_t skip = 0;
    const char* const* ownFrames = nullptr;
    std::once_flag symbolized;
    std::string text;
};

StackTrace::StackTrace(std::string text) : state_(std::make_shared<State>()) {
    std::call_once(state_->symbolized, [&] { state_->text = std::move(text); });
}

__attribute__((noinline)) StackTrace StackTrace::Capture(int skip, const char* const* ownFrames) {
    void* frames[48];
    const int count = backtrace(frames, 48);
    // The frames up to this function's own (a sanitizer's interceptor may come first) end at
    // the return address into its caller.
    const void* caller = __builtin_extract_return_addr(__builtin_return_address(0));
    int first = 1;
    for (int i = 0; i < count; ++i)
        if (frames[i] == caller) {
            first = i;
            break;
        }
    StackTrace trace;
    trace.state_ = std::make_shared<State>();
    for (int i = first; i < count; ++i)
        // A return address points after the call; one byte back lies inside the calling line.
        trace.state_->pcs.push_back(reinterpret_cast<std::uintptr_t>(frames[i]) - 1);
    trace.state_->skip = static_cast<size_t>(std::max(skip, 0));
    trace.state_->ownFrames = ownFrames;
    return trace;
}

const std::string& StackTrace::Text() const {
    static const std::string none;
    if (!state_) return none;
    State& s = *state_;
    std::call_once(s.symbolized, [&s] {
        std::lock_guard lock(dwflMutex);
        Dwfl* dwfl = ProcessDebugInfo();
        size_t i = 0;
        while (i < s.pcs.size() && StartsWithAny(Described(dwfl, s.pcs[i]), s.ownFrames)) ++i;
        for (i += s.skip; i < s.pcs.size(); ++i) {
            s.text += Described(dwfl, s.pcs[i]);
            s.text += '\n';
        }
        // The addresses have served their purpose.
        s.pcs = {};
    });
    return s.text;
}

std::string CaptureStackTrace(int skip) { return StackTrace::Capture(skip + 1).Text(); }

}  // namespace engine
