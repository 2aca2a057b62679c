#include "engine/log/stack_trace.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define BEAR_HAS_BACKTRACE 1
#endif
#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

#include "engine/platform/platform.h"

namespace engine {

namespace {

// The platform's symbolizer need not be thread-safe, and the cache is shared: every lookup
// holds this lock.
std::mutex describeMutex;

// Without a symbolizer a frame keeps its address, with the module that holds it where the
// loader knows it.
std::string AddressOnly(std::uintptr_t pc) {
    char address[32];
    std::snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>(pc));
    const char* module = "?";
#if __has_include(<dlfcn.h>)
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(pc), &info) && info.dli_fname && *info.dli_fname) module = info.dli_fname;
#endif
    return std::string(module) + " [" + address + "]";
}

// Looking a place up in the debug information is slow, and the same places recur. The names
// are the platform's: another one installed names them afresh.
const std::string& Described(const std::shared_ptr<const Platform>& platform, std::uintptr_t pc) {
    static std::unordered_map<std::uintptr_t, std::string> described;
    static std::shared_ptr<const Platform> describedBy;
    if (describedBy != platform) {
        described.clear();
        describedBy = platform;
    }
    auto [it, fresh] = described.try_emplace(pc);
    if (fresh) {
        if (platform->describeCodeAddress) it->second = platform->describeCodeAddress(pc);
        if (it->second.empty()) it->second = AddressOnly(pc);
    }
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
    const auto platform = InstalledPlatform();
    if (platform->stackText) return StackTrace(platform->stackText(std::max(skip, 0), ownFrames));
    StackTrace trace;
    trace.state_ = std::make_shared<State>();
#ifdef BEAR_HAS_BACKTRACE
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
    for (int i = first; i < count; ++i)
        // A return address points after the call; one byte back lies inside the calling line.
        trace.state_->pcs.push_back(reinterpret_cast<std::uintptr_t>(frames[i]) - 1);
#endif
    trace.state_->skip = static_cast<size_t>(std::max(skip, 0));
    trace.state_->ownFrames = ownFrames;
    return trace;
}

const std::string& StackTrace::Text() const {
    static const std::string none;
    if (!state_) return none;
    State& s = *state_;
    std::call_once(s.symbolized, [&s] {
        const auto platform = InstalledPlatform();
        std::lock_guard lock(describeMutex);
        size_t i = 0;
        while (i < s.pcs.size() && StartsWithAny(Described(platform, s.pcs[i]), s.ownFrames)) ++i;
        for (i += s.skip; i < s.pcs.size(); ++i) {
            s.text += Described(platform, s.pcs[i]);
            s.text += '\n';
        }
        // The addresses have served their purpose.
        s.pcs = {};
    });
    return s.text;
}

std::string CaptureStackTrace(int skip) { return StackTrace::Capture(skip + 1).Text(); }

}  // namespace engine
