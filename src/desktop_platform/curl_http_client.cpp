#include <curl/curl.h>

#include <mutex>

#include "desktop_platform/curl_http_client.h"

namespace desktop_platform {

using engine::HttpClient;
using engine::HttpResponse;

namespace {

struct Answer {
    std::string* body;
    size_t limit;
    bool tooLong = false;
};

size_t Collect(char* data, size_t size, size_t count, void* out) {
    auto* answer = static_cast<Answer*>(out);
    if (answer->body->size() + size * count > answer->limit) {
        answer->tooLong = true;
        return 0;  // ends the transfer
    }
    answer->body->append(data, size * count);
    return size * count;
}

int Progress(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const HttpClient*>(client)->cancelled() ? 1 : 0;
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
        curl_easy_reset(curl_);
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(answerLimit()));
        curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, static_cast<HttpClient*>(this));
    }

    HttpResponse Perform() {
        HttpResponse response;
        if (!curl_) {
            response.error = "the HTTP client could not start";
            return response;
        }
        if (cancelled()) {
            response.error = "the request was cancelled";
            return response;
        }
        Answer answer{&response.body, answerLimit()};
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &answer);
        const CURLcode rc = curl_easy_perform(curl_);
        if (rc != CURLE_OK) {
            response.body.clear();
            response.error = answer.tooLong || rc == CURLE_FILESIZE_EXCEEDED
                                 ? "the answer is longer than " + std::to_string(answerLimit()) + " bytes"
                             : rc == CURLE_ABORTED_BY_CALLBACK ? "the request was cancelled"
                                                               : curl_easy_strerror(rc);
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

std::unique_ptr<HttpClient> MakeCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace desktop_platform
