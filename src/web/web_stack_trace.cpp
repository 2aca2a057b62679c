// The browser build's stack traces: the JavaScript engine's own, which names the WebAssembly
// functions (and their source places where the build keeps them). The browser gives them only
// as text, so a trace is its text from the start.
#include <emscripten/emscripten.h>

#include <sstream>
#include <vector>

#include "web/web_platform.h"

namespace web {

namespace {

bool IsOwnFrame(const std::string& line, const char* const* ownFrames) {
    if (!ownFrames) return false;
    for (const char* const* own = ownFrames; *own; ++own)
        if (line.rfind(*own, 0) == 0) return true;
    return false;
}

// The JavaScript that asked, this function and whatever called it from the engine's capture.
bool IsCaptureFrame(const std::string& line) {
    return line.find("PageStackText") != std::string::npos || line.find("emscripten_get_callstack") != std::string::npos ||
           line.find("__function") != std::string::npos || line.rfind("Error", 0) == 0;
}

// By its name as the build keeps it, plain or mangled.
bool IsTheEnginesCapture(const std::string& line) {
    return line.find("StackTrace::Capture") != std::string::npos || line.find("10StackTrace7Capture") != std::string::npos;
}

}  // namespace

std::string PageStackText(int skip, const char* const* ownFrames) {
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    if (size <= 0) return "";
    std::vector<char> text(static_cast<size_t>(size));
    emscripten_get_callstack(flags, text.data(), size);
    std::istringstream lines(std::string(text.data()));
    std::vector<std::string> frames;
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line = line.substr(start);
        if (line.rfind("at ", 0) == 0) line = line.substr(3);
        frames.push_back(line);
    }
    // Everything up to the engine's capture is the capture itself; as on the desktop, `skip`
    // counts from its caller.
    size_t first = 0;
    for (size_t i = 0; i < frames.size(); ++i)
        if (IsTheEnginesCapture(frames[i])) first = i + 1;
    while (first < frames.size() && IsCaptureFrame(frames[first])) ++first;
    while (first < frames.size() && IsOwnFrame(frames[first], ownFrames)) ++first;
    std::string out;
    for (size_t i = first + static_cast<size_t>(skip); i < frames.size(); ++i) out += frames[i] + '\n';
    return out;
}

}  // namespace web
