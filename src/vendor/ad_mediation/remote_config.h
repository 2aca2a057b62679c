#pragma once
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace engine {
class HttpClient;
}

namespace vendor {

// The ad-mediation service's remote string variables. They come from a JSON object of strings in
// the data folder, so a publisher can change a value without a new build; when an address is
// set, a worker fetches the newest answer into that file for the next start (the last good
// answer stays cached when the fetch fails).
class RemoteConfig {
public:
    RemoteConfig() = default;
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;
    ~RemoteConfig();

    // Reads `path`; false when there is no such file. A malformed one is one error line and
    // leaves the variables as they were.
    bool LoadFile(const std::string& path);
    // Replaces the variables from JSON text; false (and `error` set) when it is not an object
    // of strings, in which case nothing changes.
    bool LoadText(const std::string& text, std::string& error);
    // Fetches `url` on a worker and, when the answer is a well-formed object of strings, writes
    // it to `cachePath` atomically. The running game keeps the values it started with.
    void RefreshCache(const std::string& url, const std::string& cachePath);
    // Waits for a running refresh (tests, shutdown).
    void WaitForRefresh();

    std::string GetString(const std::string& name, const std::string& defaultValue) const;

private:
    std::map<std::string, std::string> values_;
    std::shared_ptr<engine::HttpClient> client_;
    std::thread worker_;
};

}  // namespace vendor
