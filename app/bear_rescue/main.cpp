/*
 * Turns the command line into one run: the help text, the headless game or the desktop window. The
 * exit status is 0 after help, 2 for arguments that do not parse, 1 when there is no display to
 * play on, else what the chosen game returns.
 */
#include <iostream>
#include <string>
#include <vector>

#include "base/terminal_text.h"
#include "desktop.h"
#include "desktop_platform/desktop_platform.h"
#include "game_options_parser.h"
#include "headless_game.h"
#include "headless_hint.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (GameOptionsParser::WantsHelp(args)) {
        std::cout << GameOptionsParser::Usage();
        return 0;
    }
    std::string error;
    auto options = GameOptionsParser::ParseAndWarn(args, error, std::cerr);
    if (!options) {
        std::cerr << "bear-rescue: " << base::TerminalSafe(error) << '\n' << GameOptionsParser::Usage();
        return 2;
    }
    options->program = argv[0];
    // The flow report needs no window, so asking for it is enough to choose the headless game.
    if (options->headless || options->flow)
        return HeadlessGame(*options, desktop_platform::DesktopPlatform(), std::cout, std::cerr).Run();
#ifdef BEAR_HAS_RENDER
    if (DesktopAvailable()) return RunDesktop(*options, desktop_platform::DesktopPlatform());
#endif
    std::cerr << "bear-rescue: no display here; " << HeadlessHint(options->program) << '\n';
    return 1;
}
