/*
 * Holds named string values read from JSON and refreshes the file behind them in the background.
 * LoadFile and LoadText replace the values in memory, while RefreshCache only writes the cache
 * file, so a fetched answer counts once that file is loaded again. Both paths use the same Parse
 * check, so an answer that could not be loaded is not stored either.
 */
#include "vendor/ad_mediation/remote_config.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/net/http_client.h"

namespace vendor {

namespace {
// Collects into a local map and moves it to `out` only at the end, so one bad entry rejects the
// whole text. For {"a":"1","b":2} the error is "'b' is not a string" and "a" is not taken over.
bool Parse(const std::string& text, std::map<std::string, std::string>& out, std::string& error) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : root.items()) {
        if (!value.is_string()) {
            error = "'" + name + "' is not a string";
            return false;
        }
        values[name] = value.get<std::string>();
    }
    out = std::move(values);
    return true;
}
}  // namespace

// Destroying a std::thread that is still joinable ends the program, so the worker is joined first.
RemoteConfig::~RemoteConfig() { WaitForRefresh(); }

bool RemoteConfig::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!LoadText(text.str(), error))
        engine::Log::Error("Remote config " + path + " is ignored: " + error);
    // True means the file could be opened, even when its content was refused.
    return true;
}

bool RemoteConfig::LoadText(const std::string& text, std::string& error) { return Parse(text, values_, error); }

void RemoteConfig::RefreshCache(const std::string& url, const std::string& cachePath) {
    // Assigning to a joinable std::thread would end the program, so an earlier refresh is waited
    // for, which can block the caller.
    WaitForRefresh();
    // Captures copies of the two strings and not `this`, so the worker never touches values_ and
    // no lock is needed.
    worker_ = std::thread([url, cachePath] {
        const engine::HttpResponse response = engine::MakeHttpClient()->Get(url, std::chrono::seconds(5));
        if (!response.succeeded()) {
            engine::Log::Warning("Remote config: no answer from " + url + " (" +
                                 (response.error.empty() ? "status " + std::to_string(response.status) : response.error) +
                                 "); the cached values stay");
            return;
        }
        std::map<std::string, std::string> unused;
        std::string error;
        if (!Parse(response.body, unused, error)) {
            engine::Log::Warning("Remote config: the answer from " + url + " is " + error + "; the cached values stay");
            return;
        }
        // Written beside and renamed, so a crash mid-write never leaves half a file.
        const std::string partial = cachePath + ".partial";
        {
            // The inner block closes the stream before the file is renamed.
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << response.body;
            if (!out) return;
        }
        // The error_code form reports failure without throwing; an exception leaving the thread
        // would end the program.
        std::error_code ec;
        std::filesystem::rename(partial, cachePath, ec);
        if (ec) engine::Log::Warning("Remote config: could not store the answer: " + ec.message());
    });
}

void RemoteConfig::WaitForRefresh() {
    if (worker_.joinable()) worker_.join();
}

std::string RemoteConfig::GetString(const std::string& name, const std::string& defaultValue) const {
    auto it = values_.find(name);
    return it == values_.end() ? defaultValue : it->second;
}

}  // namespace vendor
