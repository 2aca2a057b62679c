#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

// What a child wrote before it was killed, and whether SIGKILL was what ended it.
struct KilledChild {
    std::string output;
    bool killed = false;
};

// Starts `path` with `args` (its errors go nowhere) and `env` (empty: this process's
// environment), kills it with SIGKILL `life` after it started, or after `marker` first appears
// in its output when a marker is given (a sanitizer build starts slowly), and returns all it
// wrote. Lines are complete only when followed by a newline.
KilledChild RunAndKill(const std::string& path, const std::vector<std::string>& args,
                       const std::vector<std::string>& env, const std::string& marker,
                       std::chrono::milliseconds life);

// The complete lines of `output`: a cut last line is left out.
std::vector<std::string> CompleteLines(const std::string& output);

}  // namespace testing_support
