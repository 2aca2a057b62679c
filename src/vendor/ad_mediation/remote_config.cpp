/*
 * Holds named string settings read from a JSON file and refreshes that file in the background.
 * LoadFile and LoadText fill the values in memory, while RefreshCache downloads an answer on a
 * worker thread and only replaces the file on disk. Both paths use the same parser, so an answer
 * is stored only if a later load would accept its content. The worker never touches the values in
 * memory, which is why they need no lock.
 */
#include "vendor/ad_mediation/remote_config.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "vendor/runtime/bounded_json.h"

namespace vendor {

namespace {
// Collects into a local map and moves it to `out` only at the end, so a failure leaves `out` as it
// was. For {"a":"1","b":2} the error names 'b', and "a" is not kept either.
bool Parse(const std::string& text, std::map<std::string, std::string>& out, std::string& error) {
    const std::optional<nlohmann::json> parsed = BoundedJson::ParseObject(text, BoundedJson::kRemoteConfigBytes, error);
    if (!parsed) return false;
    const nlohmann::json& root = *parsed;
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

RemoteConfig::~RemoteConfig() {
    // Quitting does not wait for a slow server: the next start fetches again.
    if (client_) client_->Cancel();
    // The join is required: destroying a std::thread that is still joinable terminates the
    // program.
    WaitForRefresh();
}

bool RemoteConfig::LoadFile(const std::string& path) {
    // Separates a missing file, which returns false, from one that exists but is rejected, which
    // is logged and still returns true.
    if (!std::ifstream(path, std::ios::binary)) return false;
    std::string text, error;
    if (!BoundedJson::ReadFile(path, BoundedJson::kRemoteConfigBytes, text, error) || !LoadText(text, error))
        engine::Log::Error("Remote config " + path + " is ignored: " + error);
    return true;
}

bool RemoteConfig::LoadText(const std::string& text, std::string& error) { return Parse(text, values_, error); }

void RemoteConfig::RefreshCache(const std::string& url, const std::string& cachePath) {
    // Assigning to a joinable std::thread would terminate the program, so an earlier refresh is
    // joined first. The caller blocks until that one ends.
    WaitForRefresh();
    client_ = engine::MakeHttpClient();
    client_->SetAnswerLimit(BoundedJson::kRemoteConfigBytes);
    // The lambda copies both strings and shares ownership of the client, so it uses no member of
    // this object.
    worker_ = std::thread([url, cachePath, client = client_] {
        const engine::HttpResponse response = client->Get(url, std::chrono::seconds(5));
        if (!response.succeeded()) {
            engine::Log::Warning("Remote config: no answer from " + url + " (" +
                                 (response.error.empty() ? "status " + std::to_string(response.status) : response.error) +
                                 "); the cached values stay");
            return;
        }
        // Parsed only to validate the answer; the result is thrown away and the raw body is what
        // gets stored.
        std::map<std::string, std::string> unused;
        std::string error;
        if (!Parse(response.body, unused, error)) {
            engine::Log::Warning("Remote config: the answer from " + url + " is " + error + "; the cached values stay");
            return;
        }
        // Written beside and renamed, so a crash mid-write never leaves half a file.
        const std::string partial = cachePath + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << response.body;
            if (!out) return;
        }
        std::error_code ec;
        // The error_code overload matters here, since an exception leaving the thread function
        // would terminate the program.
        std::filesystem::rename(partial, cachePath, ec);
        if (ec) engine::Log::Warning("Remote config: could not store the answer: " + ec.message());
    });
}

void RemoteConfig::WaitForRefresh() {
    if (worker_.joinable()) worker_.join();
}

std::string RemoteConfig::GetString(const std::string& name, const std::string& defaultValue) const {
    auto it = values_.find(name);
    // A variable that is present but empty returns the empty string, not the default.
    return it == values_.end() ? defaultValue : it->second;
}

}  // namespace vendor
