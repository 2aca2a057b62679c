#pragma once
#include <string>
#include <vector>

namespace core_test {

struct ChildResult {
    int exitCode = -1;  // -1 when killed by a signal
    std::string out, err;
    long maxResidentKiB = 0;
};

// Runs a program (no shell) to its end and collects what it printed.
ChildResult RunChild(const std::vector<std::string>& argv);

// Where a program is on PATH, or "" when absent.
std::string FindOnPath(const std::string& name);

}  // namespace core_test
