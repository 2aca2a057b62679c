#pragma once
#include <string>

namespace testing_support {

struct CommandRun {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out;  // what it wrote to its standard output
};

// Runs a shell command line and collects its standard output (add " 2>&1" for its errors).
CommandRun RunCommand(const std::string& command);

}  // namespace testing_support
