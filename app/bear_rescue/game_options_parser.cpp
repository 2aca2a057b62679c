/*
 * Turns the command line into GameOptions, or into an error message at the first argument it
 * cannot accept. Parse walks the arguments once and hands numbers and sizes to small strict
 * readers, which check the characters before converting and the range after. Repeated options only
 * produce warnings, which ParseAndWarn prints. Help is a separate question, answered by WantsHelp.
 */
#include "game_options_parser.h"

#include <charconv>
#include <set>

#include "base/terminal_text.h"
#include "headless_game.h"

namespace {

// Digits with an optional fraction: no sign, exponent, hexadecimal or spaces, so that what the
// user typed is what the game runs with.
bool IsPlainDecimal(const std::string& text) {
    // Without a point, substr takes the whole text and the fraction stays empty.
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto digitsOnly = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    // "12" and "1.5" pass; ".5" and "5." fail for an empty side, and "1.2.3" fails because its
    // fraction "2.3" still holds a point.
    return !whole.empty() && digitsOnly(whole) && digitsOnly(fraction) &&
           (point == std::string::npos || !fraction.empty());
}

bool ReadSeconds(const std::string& text, double& out) {
    if (!IsPlainDecimal(text) || text.size() > 32) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must have been consumed. Zero is a plain decimal and is turned away only
    // here.
    return ec == std::errc() && ptr == text.data() + text.size() && out > 0.0 &&
           out <= GameOptionsParser::kMostSeconds;
}

bool ReadLevels(const std::string& text, int& out) {
    // Nine digits are at most 999,999,999, which fits a 32-bit int, so the conversion below cannot
    // overflow and its result needs no check. Leading zeros are accepted: "007" is 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out >= 1 && out <= GameOptionsParser::kMostLevels;
}

// "WIDTHxHEIGHT", each side 100 to 8192 pixels.
bool ReadWindowSize(const std::string& text, int& width, int& height) {
    // Reads one side; four digits at most keep the conversion within range, and the limits are
    // applied to the number afterwards.
    const auto side = [](const std::string& digits, int& out) {
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return out >= 100 && out <= 8192;
    };
    const size_t x = text.find('x');
    // Split at the first x, so "540x960x2" fails on its second side, "960x2". The width may be
    // written before the height fails; Parse then returns no options at all, so half a size is
    // never used.
    return x != std::string::npos && side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

}  // namespace

const std::string& GameOptionsParser::Usage() {
    // Built on the first call and kept, so the returned reference stays valid. The limits for
    // seconds and levels come from the constants the readers check against, which keeps text and
    // behaviour in step.
    static const std::string usage =
        "usage: bear-rescue [--headless] [--autoplay] [--replay FILE] [--timeline] [--seconds S]\n"
        "                   [--levels N] [--data-dir DIR] [--screenshot FILE] [--show-fps]\n"
        "                   [--window WxH] [--flow]\n"
        "  --headless        run without a window on a fixed 60 Hz clock\n"
        "  --autoplay        a built-in player taps, solves and drags the chunks\n"
        "  --replay FILE     play the moves of a move log (the data folder's \"moves\" keeps\n"
        "                    the last levels played) on a throwaway store, from its level\n"
        "  --timeline        print one line per game event (headless)\n"
        "  --seconds S       stop after S seconds of game time (a plain number, up to " +
        std::to_string(static_cast<int>(kMostSeconds)) +
        ")\n"
        "  --levels N        stop once N levels (1 to " +
        std::to_string(kMostLevels) +
        ") were won and their next-level button\n"
        "                    pressed; headless without --seconds, give up after N x " +
        std::to_string(static_cast<int>(HeadlessGame::kSecondsPerLevel)) +
        " s of game time\n"
        "  --data-dir DIR    folder of the saved progress and events (default: the user's data\n"
        "                    folder; with --autoplay, a throwaway folder removed at exit)\n"
        "  --screenshot FILE write a PNG of the frame at --seconds, then quit (window only)\n"
        "  --show-fps        draw the frame time and frames per second at the top left\n"
        "  --window WxH      open the window at this size in pixels (default 540x960)\n"
        "  --flow            print, for each game state, what reacts to entering it, in order\n";
    return usage;
}

// Looks at every argument wherever it stands. Parse has no case for these two and would report
// them as unknown options, so a caller has to ask this first.
bool GameOptionsParser::WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// Returns nothing, with error set, at the first problem; warnings gathered up to then stay in the
// list.
std::optional<GameOptions> GameOptionsParser::Parse(const std::vector<std::string>& args, std::string& error,
                                                    std::vector<std::string>& warnings) {
    GameOptions options;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // insert reports false for a name already in the set. Values never get here, because
        // reading one moves the index past it.
        if (arg.starts_with("--") && !seen.insert(arg).second)
            warnings.push_back(arg + " is given more than once; the last one counts");
        // A value that looks like an option is one: "--data-dir --headless" lost its folder.
        auto value = [&](std::string& out) {
            // Only a double dash marks an option, so a value such as "-5" is handed on and left to
            // the option's own check.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = "option " + arg + " needs a value" +
                        (i + 1 < args.size() ? ", not the option '" + args[i + 1] + "'" : "");
                return false;
            }
            // Advancing i skips the value in the main loop; arg still refers to the option itself,
            // so later messages name it correctly.
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--window") {
            if (!value(text)) return std::nullopt;
            if (!ReadWindowSize(text, options.windowWidth, options.windowHeight)) {
                error = "--window wants a size such as 540x960 (100 to 8192 pixels a side), not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--show-fps") {
            options.showFps = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--timeline") {
            options.timeline = true;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!value(text)) return std::nullopt;
            if (!ReadSeconds(text, seconds)) {
                error = "--seconds wants a plain number of seconds above 0 and up to " +
                        std::to_string(static_cast<int>(kMostSeconds)) + ", not '" + text + "'";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--levels") {
            int levels = 0;
            if (!value(text)) return std::nullopt;
            if (!ReadLevels(text, levels)) {
                error = "--levels wants a whole number from 1 to " + std::to_string(kMostLevels) + ", not '" + text + "'";
                return std::nullopt;
            }
            options.levels = levels;
        } else if (arg == "--flow") {
            options.flow = true;
        } else if (arg == "--data-dir" || arg == "--screenshot" || arg == "--replay") {
            // The three paths share their checks; the reference picks the field that the value is
            // written to directly.
            std::string& path = arg == "--data-dir" ? options.dataDir : arg == "--replay" ? options.replay : options.screenshot;
            if (!value(path)) return std::nullopt;
            // An empty path in the options means that none was given, so an empty argument is
            // refused instead of passing for the default.
            if (path.empty()) {
                error = arg + " wants a path";
                return std::nullopt;
            }
        } else {
            // Stray words that are not options end up here too.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order in which the two were typed does not matter.
    if (options.headless && !options.screenshot.empty()) {
        error = "--screenshot draws the window's frame; it cannot go with --headless";
        return std::nullopt;
    }
    return options;
}

std::optional<GameOptions> GameOptionsParser::ParseAndWarn(const std::vector<std::string>& args, std::string& error,
                                                           std::ostream& err) {
    std::vector<std::string> warnings;
    // The warnings are printed even when parsing fails; the error is left to the caller.
    auto options = Parse(args, error, warnings);
    // The messages quote the command line, which a script may have filled from file names.
    for (const std::string& warning : warnings) err << "bear-rescue: warning: " << base::TerminalSafe(warning) << '\n';
    return options;
}
