#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vendor {

// Every JSON the game takes from outside (settings files, remote config, A/B lists) is read
// through here: a text too long or nested too deep is refused before it is parsed, since a
// deep tree overflows the stack of whatever walks it later (merging, dumping, destroying).
struct BoundedJson {
    static constexpr size_t kSettingsBytes = 1u << 20;
    static constexpr size_t kRemoteConfigBytes = 4u << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr const char* kNotAnObject = "not a JSON object";

    // The object, or nothing with `error` saying what it is instead: "not a JSON object",
    // "longer than N bytes" or "nested deeper than N levels".
    static std::optional<nlohmann::json> ParseObject(std::string_view text, size_t maxBytes, std::string& error,
                                                     int maxDepth = kMaxDepth);
    // Reads a whole file of at most `maxBytes`; false with `error` ("unreadable", "longer than
    // N bytes") when it cannot be read or is longer.
    static bool ReadFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error);
    // How deep `text` nests its arrays and objects, stopping once past `limit`.
    static int Depth(std::string_view text, int limit);
};

}  // namespace vendor
