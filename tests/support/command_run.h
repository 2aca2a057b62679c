#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

struct CommandRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;
};

// Runs a shell command line and collects what it writes to its standard output.
CommandRun RunCommand(const std::string& commandLine);

// One of the project's executables, built next to the running test program.
std::filesystem::path BuiltExecutable(const std::string& name);

}  // namespace testing_support
