/*
 * Runs shell commands for tests through a pipe and finds the project's programs from the running
 * test's own path.
 */
#include "support/command_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

CommandRun RunCommand(const std::string& commandLine) {
    CommandRun run;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::filesystem::path BuiltExecutable(const std::string& name) {
    // Goes up two levels: a test at build/tests/run gives build/app/name. The link is Linux's own.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / name;
}

}  // namespace testing_support
