/*
 * Judges a link by its text alone: length and characters first, then the scheme, then what must
 * follow it; the first failed test sets the reason, and an accepted link leaves the reason
 * untouched.
 */
#include "engine/app/url_opener.h"

#include <cctype>

namespace engine {
namespace {
constexpr size_t kMaxUrlLength = 8192;

std::string LowerScheme(std::string_view url) {
    std::string s;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the inner
    // cast.
    for (char c : url.substr(0, url.find(':'))) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url, std::string& reason) {
    if (url.empty()) { reason = "empty link"; return false; }
    if (url.size() > kMaxUrlLength) { reason = "link too long"; return false; }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) { reason = "blank or control character in link"; return false; }
    }
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) { reason = "no scheme"; return false; }
    const std::string scheme = LowerScheme(url);
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//" || rest.size() <= 2 || rest[2] == '/') { reason = "no host"; return false; }
        return true;
    }
    if (scheme == "mailto") {
        if (rest.empty()) { reason = "no address"; return false; }
        return true;
    }
    reason = "scheme \"" + scheme + "\" is not allowed";
    return false;
}

}  // namespace engine
