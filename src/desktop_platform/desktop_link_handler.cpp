#include "desktop_platform/desktop_link_handler.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace desktop_platform {

bool LaunchWithDesktopHandler(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the handler whenever it finishes, without holding up the frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace desktop_platform
