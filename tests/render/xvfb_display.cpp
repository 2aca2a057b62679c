#include "xvfb_display.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "render/desktop_window.h"

namespace render_testing {

namespace {

pid_t xvfb = -1;

void StopXvfb() {
    if (xvfb <= 0) return;
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    xvfb = -1;
}

// Xvfb writes the display number it chose to -displayfd once it accepts clients.
bool StartXvfb(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) return why = "no pipe for Xvfb", false;
    const pid_t child = fork();
    if (child < 0) return why = "cannot start Xvfb", false;
    if (child == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        // -noreset: an X server resets when its last client leaves, and a window opened during
        // that reset (right after the reachability probe disconnects) fails.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        return why = "Xvfb is not installed or did not start (scripts/setup.sh installs it)", false;
    }
    xvfb = child;
    std::atexit(StopXvfb);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

// SDL and Mesa unload the X, GL and driver libraries they opened when the last window closes;
// leaks reported after that have no module name to suppress them by. Keeping the libraries
// loaded keeps the names (see leak_suppressions.cpp).
void KeepSystemLibrariesLoaded() {
    for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                            "libXfixes.so.3", "libXss.so.1", "libxkbcommon.so.0", "libdbus-1.so.3"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

namespace {

bool Ensure(std::string& why, bool privateServer) {
    static bool ready = false, ownServer = false;
    static std::string failure;
    if (ready && (ownServer || !privateServer)) return true;
    if (!failure.empty()) return why = failure, false;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    KeepSystemLibrariesLoaded();
    if (!privateServer && render::DesktopWindow::DisplayReachable()) return ready = true;
    if (!StartXvfb(failure)) return why = failure, false;
    if (!render::DesktopWindow::DisplayReachable()) {
        failure = "Xvfb started but SDL cannot reach it";
        return why = failure, false;
    }
    ownServer = true;
    return ready = true;
}

}  // namespace

bool EnsureDisplay(std::string& why) { return Ensure(why, false); }

bool EnsurePrivateDisplay(std::string& why) { return Ensure(why, true); }

}  // namespace render_testing
