#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace app_test {

// An executable of app/ built next to this test program.
inline std::filesystem::path AppExecutable(const std::string& name) {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / name;
}

struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs `program` with `arguments` (shell words) and collects its standard output, and its
// errors too when asked.
inline ProgramRun RunProgram(const std::filesystem::path& program, const std::string& arguments,
                             bool withErrors = false) {
    ProgramRun run;
    const std::string command = program.string() + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace app_test
