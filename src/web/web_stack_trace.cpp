// The browser build's stack traces: the JavaScript engine's own, which names the WebAssembly
// functions (and their source places where the build keeps them). The browser gives them only
// as text, so a trace is its text from the start.
#include <emscripten/emscripten.h>

#include <mutex>
#include <sstream>
#include <vector>

#include "engine/log/stack_trace.h"

namespace engine {

namespace {

bool IsOwnFrame(const std::string& line, const char* const* ownFrames) {
    if (!ownFrames) return false;
    for (const char* const* own = ownFrames; *own; ++own)
        if (line.rfind(*own, 0) == 0) return true;
    return false;
}

std::string CallStackText(int skip, const char* const* ownFrames) {
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    if (size <= 0) return "";
    std::vector<char> text(static_cast<size_t>(size));
    emscripten_get_callstack(flags, text.data(), size);
    std::istringstream lines(std::string(text.data()));
    std::string line, out;
    int toSkip = skip;
    bool leading = true;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line = line.substr(start);
        if (line.rfind("at ", 0) == 0) line = line.substr(3);
        // The first lines are the capture itself: these functions and the JavaScript that asked.
        if (line.find("CallStackText") != std::string::npos || line.find("StackTrace::Capture") != std::string::npos ||
            line.find("CaptureStackTrace") != std::string::npos ||
            line.find("emscripten_get_callstack") != std::string::npos || line.rfind("Error", 0) == 0)
            continue;
        if (leading && IsOwnFrame(line, ownFrames)) continue;
        leading = false;
        if (toSkip > 0) {
            --toSkip;
            continue;
        }
        out += line + '\n';
    }
    return out;
}

}  // namespace

struct StackTrace::State {
    std::string text;
};

StackTrace::StackTrace(std::string text) : state_(std::make_shared<State>()) { state_->text = std::move(text); }

StackTrace StackTrace::Capture(int skip, const char* const* ownFrames) { return StackTrace(CallStackText(skip, ownFrames)); }

const std::string& StackTrace::Text() const {
    static const std::string none;
    return state_ ? state_->text : none;
}

std::string CaptureStackTrace(int skip) { return CallStackText(skip, nullptr); }

}  // namespace engine
