// The browser build's stack traces: the JavaScript engine's own, which names the WebAssembly
// functions (and their source places where the build keeps them).
#include <emscripten/emscripten.h>

#include <sstream>
#include <vector>

#include "engine/log/stack_trace.h"

namespace engine {

std::string CaptureStackTrace(int skip) {
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    if (size <= 0) return "";
    std::vector<char> text(static_cast<size_t>(size));
    emscripten_get_callstack(flags, text.data(), size);
    std::istringstream lines(std::string(text.data()));
    std::string line, out;
    // The first lines are the capture itself: this function and the JavaScript that asked.
    int toSkip = skip + 1;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line = line.substr(start);
        if (line.rfind("at ", 0) == 0) line = line.substr(3);
        if (line.find("CaptureStackTrace") != std::string::npos || line.find("emscripten_get_callstack") != std::string::npos ||
            line.rfind("Error", 0) == 0)
            continue;
        if (toSkip-- > 1) continue;
        out += line + '\n';
    }
    return out;
}

}  // namespace engine
