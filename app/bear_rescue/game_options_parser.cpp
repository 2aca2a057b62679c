#include "game_options_parser.h"

#include <cmath>
#include <cstdlib>

namespace {

bool ReadNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool ReadCount(const std::string& text, int& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
    out = std::atoi(text.c_str());
    return true;
}

}  // namespace

const char* GameOptionsParser::Usage() {
    return "usage: bear-rescue [--headless] [--autoplay] [--timeline] [--seconds S] [--levels N]\n"
           "                   [--data-dir DIR] [--screenshot FILE]\n"
           "  --headless        run without a window on a fixed 60 Hz clock\n"
           "  --autoplay        a built-in player taps, solves and drags the chunks\n"
           "  --timeline        print one line per game event (headless)\n"
           "  --seconds S       stop after S seconds of game time\n"
           "  --levels N        stop once N levels were won and their next-level button pressed\n"
           "  --data-dir DIR    folder of the saved progress (default: the user's data folder;\n"
           "                    with --autoplay, a throwaway store)\n"
           "  --screenshot FILE write a PNG of the frame at --seconds, then quit (window only)\n";
}

bool GameOptionsParser::WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

std::optional<GameOptions> GameOptionsParser::Parse(const std::vector<std::string>& args, std::string& error) {
    GameOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--timeline") {
            options.timeline = true;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!value(text)) return std::nullopt;
            if (!ReadNumber(text, seconds) || seconds <= 0.0) {
                error = "--seconds wants a positive number of seconds, not '" + text + "'";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--levels") {
            int levels = 0;
            if (!value(text)) return std::nullopt;
            if (!ReadCount(text, levels) || levels <= 0) {
                error = "--levels wants a positive whole number, not '" + text + "'";
                return std::nullopt;
            }
            options.levels = levels;
        } else if (arg == "--data-dir" || arg == "--screenshot") {
            std::string& path = arg == "--data-dir" ? options.dataDir : options.screenshot;
            if (!value(path)) return std::nullopt;
            if (path.empty()) {
                error = arg + " wants a path";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}
