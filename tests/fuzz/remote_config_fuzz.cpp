// libFuzzer target for remote config answers: any text either replaces the values with an
// object of strings or leaves them as they were with a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "vendor/ad_mediation/remote_config.h"

// The reader alone: its log lines and HTTP client are not what is fuzzed here.
namespace engine {
void Log::Error(std::string_view, const Object*) {}
void Log::Warning(std::string_view, const Object*) {}
std::unique_ptr<HttpClient> MakeHttpClient() { return nullptr; }
}  // namespace engine

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vendor::RemoteConfig config;
    std::string error;
    if (!config.LoadText(R"({"kept": "yes"})", error)) std::abort();
    const bool loaded = config.LoadText(text, error);
    if (!loaded && (error.empty() || config.GetString("kept", "") != "yes")) std::abort();
    return 0;
}
