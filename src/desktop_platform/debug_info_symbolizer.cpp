#include "desktop_platform/debug_info_symbolizer.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace desktop_platform {

namespace {

std::string Demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : name;
    std::free(plain);
    return out;
}

}  // namespace

DebugInfoSymbolizer::~DebugInfoSymbolizer() {
    if (session_) dw_->end(session_);
}

Dwfl* DebugInfoSymbolizer::Session() {
    if (started_) return session_;
    started_ = true;
    if (!dw_->Load()) {
        // Not the engine's log: writing a line there names its trace, which comes back here.
        std::fprintf(stderr, "Stack traces show bare addresses: %s\n", dw_->error().c_str());
        return nullptr;
    }
    // Kept by the session for its life, which is this object's.
    static char* debugPath = nullptr;
    callbacks_ = {dw_->linux_proc_find_elf, dw_->standard_find_debuginfo, nullptr, &debugPath};
    Dwfl* session = dw_->begin(&callbacks_);
    if (!session) return nullptr;
    if (dw_->linux_proc_report(session, getpid()) != 0 || dw_->report_end(session, nullptr, nullptr) != 0) {
        dw_->end(session);
        return nullptr;
    }
    session_ = session;
    return session_;
}

std::string DebugInfoSymbolizer::Describe(std::uintptr_t pc) {
    Dwfl* session = Session();
    if (!session) return {};
    Dwfl_Module* module = dw_->addrmodule(session, pc);
    const char* symbol = module ? dw_->module_addrname(module, pc) : nullptr;
    if (!symbol) {
        const char* moduleName = module ? dw_->module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr)
                                        : nullptr;
        char address[32];
        std::snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>(pc));
        return std::string(moduleName ? moduleName : "?") + " [" + address + "]";
    }
    std::string line = Demangled(symbol);
    // Every frame reads "name (...)" so the place that follows stands after a ") ".
    if (line.empty() || line.back() != ')') line += " ()";
    Dwfl_Line* source = dw_->module_getsrc(module, pc);
    int lineNumber = 0;
    const char* file = source ? dw_->lineinfo(source, nullptr, &lineNumber, nullptr, nullptr, nullptr) : nullptr;
    if (file) line += " (at " + std::string(file) + ":" + std::to_string(lineNumber) + ")";
    return line;
}

std::string DescribeFromDebugInfo(std::uintptr_t address) {
    // Never destroyed: a thread may still name a trace while the process exits.
    static auto* process = new DebugInfoSymbolizer(DebugInfoLibrary::System());
    return process->Describe(address);
}

}  // namespace desktop_platform
