#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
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

    static constexpr size_t kDefaultAnswerLimit = 4u << 20;
    // A longer answer is cut off as it arrives and reported as an error: a server cannot fill memory.
    void SetAnswerLimit(size_t bytes) { answerLimit_ = bytes; }
    size_t answerLimit() const { return answerLimit_; }
    // From any thread: the request in flight ends within about a second, and later ones at once,
    // so quitting never waits out a slow server.
    void Cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    size_t answerLimit_ = kDefaultAnswerLimit;
    std::atomic<bool> cancelled_{false};
};

// The installed platform's client (plain http and https only; redirects are not followed, so a
// collector cannot send the data on). Without one, a client whose every request fails saying
// that no HTTP is available.
std::unique_ptr<HttpClient> MakeHttpClient();

}  // namespace engine
