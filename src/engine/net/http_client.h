#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace engine {

struct HttpResponse {
    int status = 0;     // 0 when no answer came
    std::string body;
    std::string error;  // why no answer came
    bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

// The platform's HTTP client. Blocking: call it from a worker thread, never from a frame.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResponse PostJson(const std::string& url, const std::string& body,
                                  std::chrono::milliseconds timeout) = 0;
    virtual HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout) = 0;
};

// Plain http and https only; redirects are not followed, so a collector cannot send the data on.
std::unique_ptr<HttpClient> MakeHttpClient();

}  // namespace engine
