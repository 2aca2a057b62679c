/*
 * Makes blocking HTTP requests over one libcurl easy handle that a client keeps for its lifetime.
 * A request first resets and configures the handle, then sets its method and any body, then
 * performs the transfer, which fills a response. Because both request kinds share the handle, one
 * client must not be used by two threads at once.
 */
#include <curl/curl.h>

#include <mutex>

#include "engine/net/http_client.h"

namespace engine {

namespace {

size_t Collect(char* data, size_t size, size_t count, void* out) {
    // libcurl calls this for each chunk received, and returning a different count would abort the
    // transfer.
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        curl_ = curl_easy_init();
    }
    ~CurlHttpClient() override { curl_easy_cleanup(curl_); }

    HttpResponse PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout) override {
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        Prepare(url, timeout);
        curl_easy_setopt(curl_, CURLOPT_POST, 1L);
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
        // libcurl keeps this pointer without copying, so body must outlive Perform; the explicit
        // size lets it contain zero bytes.
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        HttpResponse response = Perform();
        curl_slist_free_all(headers);
        return response;
    }

    HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout) override {
        Prepare(url, timeout);
        curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
        return Perform();
    }

private:
    void Prepare(const std::string& url, std::chrono::milliseconds timeout) {
        // Clears the last request's options, so a Get after a PostJson does not send its header;
        // it must come before the other settings.
        curl_easy_reset(curl_);
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is returned as its 3xx status instead of being followed.
        curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Collect);
    }

    HttpResponse Perform() {
        HttpResponse response;
        if (!curl_) {
            response.error = "the HTTP client could not start";
            return response;
        }
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &response.body);
        const CURLcode rc = curl_easy_perform(curl_);
        // Only failed transfers land here; a 404 is a completed one, returned with its status and
        // body.
        if (rc != CURLE_OK) {
            response.error = curl_easy_strerror(rc);
            return response;
        }
        long status = 0;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        return response;
    }

    CURL* curl_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace engine
