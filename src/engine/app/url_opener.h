#pragma once
#include <string>
#include <string_view>

namespace engine {

// Checks links before anything outside the game sees them, and hands accepted ones to the
// desktop's link handler as a single argument, with no shell in between.
struct UrlOpener {
    // True for a well-formed http, https or mailto link; else false with the reason.
    static bool IsAllowed(std::string_view url, std::string& reason);
    // Starts xdg-open with the link; true when it could be started.
    static bool LaunchWithDesktopHandler(const std::string& url);
};

}  // namespace engine
