#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "base/terminal_text.h"
#include "desktop_platform/desktop_platform.h"
#include "engine/platform/platform.h"
#include "scene_commands.h"

// bear-rescue-levels hands its build, path, render and verdicts commands here with its own arguments,
// so that it need not link the game; its usage text lists them with the others.
int main(int argc, char** argv) {
    const std::string command = argc < 2 ? "" : argv[1];
    const std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    // The scenes it builds log as the game's do, with the places their warnings come from.
    engine::InstallPlatform(desktop_platform::DesktopPlatform());
    if (command == "build") return RunBuildCommand(args, std::cout, std::cerr);
    if (command == "path") return RunPathCommand(args, std::cout, std::cerr);
    if (command == "render") return RunRenderCommand(args, std::cout, std::cerr);
    if (command == "verdicts") return RunVerdictsCommand(args, std::cout, std::cerr);
    std::cerr << "bear-rescue-level-scenes: unknown command '" << base::TerminalSafe(command)
              << "'; it runs build, path, render and verdicts for bear-rescue-levels (see bear-rescue-levels help)\n";
    return 2;
}
