#pragma once
#include <string>
#include <string_view>

namespace engine {

// Checks links before anything outside the game sees them; the platform opens those accepted.
struct UrlOpener {
    // True for a well-formed http, https or mailto link; else false with the reason.
    static bool IsAllowed(std::string_view url, std::string& reason);
};

}  // namespace engine
