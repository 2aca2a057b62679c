#pragma once
#include <optional>
#include <string>

// Command-line options of the game executable.
struct GameOptions {
    bool headless = false;
    bool autoplay = false;
    bool timeline = false;
    bool flow = false;               // print who reacts to each game state, then quit
    std::optional<double> seconds;   // stop after this much game time
    std::optional<int> levels;       // stop once this many levels were won and moved on from
    std::string dataDir;             // preference store folder; empty: the user's data folder
    std::string program;             // how this program was started, for commands in messages
    std::string replay;              // a move log to play instead of the solver's moves
    std::string screenshot;          // desktop: write a PNG of the frame at `seconds`, then quit
    bool showFps = false;            // draw the frame-time overlay
    int windowWidth = 540;           // the window's size at start; it stays resizable
    int windowHeight = 960;
};
