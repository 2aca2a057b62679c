#include "engine/net/http_client.h"

#include "engine/platform/platform.h"

namespace engine {
namespace {

// Stands in where the platform brings no HTTP: every request fails and says why.
class NoHttpClient : public HttpClient {
public:
    HttpResponse PostJson(const std::string&, const std::string&, std::chrono::milliseconds) override { return Refused(); }
    HttpResponse Get(const std::string&, std::chrono::milliseconds) override { return Refused(); }

private:
    static HttpResponse Refused() {
        HttpResponse response;
        response.error = "no HTTP is available: this program installed no HTTP client";
        return response;
    }
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
    const auto platform = InstalledPlatform();
    if (platform->makeHttpClient)
        if (auto client = platform->makeHttpClient()) return client;
    return std::make_unique<NoHttpClient>();
}

}  // namespace engine
