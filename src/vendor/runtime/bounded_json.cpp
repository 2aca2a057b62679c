/*
 * Puts limits on size and nesting in front of the JSON parser. ReadFile loads a file up to a byte
 * limit, and ParseObject checks length, then depth with a plain scan, before a tree is built.
 * Failures come back through the result and `error`.
 */
#include "vendor/runtime/bounded_json.h"

#include <fstream>
#include <iterator>

namespace vendor {

// Counts brackets outside strings only, and an escaped quote does not end a string. With limit 2,
// "[[[[" returns 3 at the third bracket and the rest is not read. Brackets need not match here,
// since the parser refuses malformed text afterwards.
int BoundedJson::Depth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> BoundedJson::ParseObject(std::string_view text, size_t maxBytes, std::string& error,
                                                       int maxDepth) {
    if (text.size() > maxBytes) {
        error = "longer than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    if (Depth(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions off, bad syntax gives a discarded value instead of a throw.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        error = kNotAnObject;
        return std::nullopt;
    }
    return value;
}

bool BoundedJson::ReadFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "unreadable";
        return false;
    }
    text.clear();
    char chunk[64 * 1024];
    // The last chunk is usually short: read reports failure there, but gcount still tells how many
    // bytes arrived.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (text.size() + static_cast<size_t>(in.gcount()) > maxBytes) {
            error = "longer than " + std::to_string(maxBytes) + " bytes";
            text.clear();
            return false;
        }
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "unreadable";
        return false;
    }
    return true;
}

}  // namespace vendor
