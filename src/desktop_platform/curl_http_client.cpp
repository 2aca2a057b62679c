/*
 * Sends one blocking HTTP request at a time through a curl handle that is kept and reused by its
 * client. Each request first passes Refusal, which also creates the handle, then has its options
 * set afresh by Prepare, and ends in Perform, which turns curl's result into an HttpResponse.
 * While the transfer runs, curl calls back into Collect to store the body and into Progress to ask
 * about cancelling. Failures are reported in the response's error text.
 */
#include "desktop_platform/curl_http_client.h"

#include <initializer_list>
#include <optional>
#include <string>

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
    // An answer of exactly the limit still fits. The flag is needed because curl reports the
    // stopped transfer only as a general write error.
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

// Options are set left to right (a braced list is evaluated in order); the first refusal stands.
CURLcode FirstFailure(std::initializer_list<CURLcode> codes) {
    // All the options have already been set by the time this loop runs; a failure does not stop
    // the later ones from being tried.
    for (const CURLcode code : codes)
        if (code != CURLE_OK) return code;
    return CURLE_OK;
}

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(std::shared_ptr<CurlLibrary> library) : curl_(std::move(library)) {}
    ~CurlHttpClient() override {
        // A handle exists only after Ready() has said true, so easy_cleanup is set whenever this
        // is reached.
        if (handle_) curl_->easy_cleanup(handle_);
    }

    HttpResponse PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout) override {
        if (auto refused = Refusal()) return *refused;
        curl_slist* headers = curl_->slist_append(nullptr, "Content-Type: application/json");
        // Prepare has to come first, since its reset would wipe the other options. curl keeps
        // pointers to the body and the header list without copying them, so both must last until
        // Perform returns. The explicit size lets a body contain zero bytes.
        const CURLcode set = FirstFailure({Prepare(url, timeout), Set(CURLOPT_POST, 1L), Set(CURLOPT_HTTPHEADER, headers),
                                           Set(CURLOPT_POSTFIELDS, body.data()),
                                           Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()))});
        HttpResponse response = Perform(set);
        curl_->slist_free_all(headers);
        return response;
    }

    HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout) override {
        if (auto refused = Refusal()) return *refused;
        return Perform(FirstFailure({Prepare(url, timeout), Set(CURLOPT_HTTPGET, 1L)}));
    }

private:
    // Why no request can be made now: cancelled, or curl not there. Loads curl and makes the
    // handle on the first request, so a client that never sends costs nothing.
    std::optional<HttpResponse> Refusal() {
        HttpResponse response;
        // Checked first, so a cancelled client does not load the library.
        if (cancelled()) response.error = "the request was cancelled";
        else if (!curl_->Ready()) response.error = curl_->error();
        else if (!handle_ && !(handle_ = curl_->easy_init())) response.error = "the HTTP client could not start";
        if (response.error.empty()) return std::nullopt;
        return response;
    }

    // easy_setopt is variadic and converts nothing, so a value must already have the type curl
    // expects: long for plain numbers, curl_off_t for the _LARGE options.
    template <typename Value>
    CURLcode Set(CURLoption option, Value value) {
        return curl_->easy_setopt(handle_, option, value);
    }

    // Every option is checked: a library that ignored the protocol list, say, would let a
    // collector's address reach files or other schemes.
    CURLcode Prepare(const std::string& url, std::chrono::milliseconds timeout) {
        // Clears what the previous request left, including pointers to its freed headers and
        // finished Answer.
        curl_->easy_reset(handle_);
        const long milliseconds = static_cast<long>(timeout.count());
        // NOPROGRESS must be 0 or Progress is not called. Its data pointer is cast to HttpClient
        // first because Progress casts the void pointer back to that type.
        return FirstFailure({Set(CURLOPT_URL, url.c_str()), Set(CURLOPT_PROTOCOLS_STR, "http,https"),
                             Set(CURLOPT_FOLLOWLOCATION, 0L), Set(CURLOPT_NOSIGNAL, 1L),
                             Set(CURLOPT_TIMEOUT_MS, milliseconds), Set(CURLOPT_CONNECTTIMEOUT_MS, milliseconds),
                             Set(CURLOPT_WRITEFUNCTION, Collect),
                             Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(answerLimit())),
                             Set(CURLOPT_NOPROGRESS, 0L), Set(CURLOPT_XFERINFOFUNCTION, Progress),
                             Set(CURLOPT_XFERINFODATA, static_cast<HttpClient*>(this))});
    }

    // `set`: the first option the library refused, if any.
    HttpResponse Perform(CURLcode set) {
        HttpResponse response;
        Answer answer{&response.body, answerLimit()};
        if (set == CURLE_OK) set = Set(CURLOPT_WRITEDATA, &answer);
        if (set != CURLE_OK) {
            response.error = std::string("the request could not be set up (") + curl_->easy_strerror(set) + ")";
            return response;
        }
        const CURLcode rc = curl_->easy_perform(handle_);
        if (rc != CURLE_OK) {
            // A failed transfer may have delivered part of the body; the caller gets none of it.
            response.body.clear();
            response.error = answer.tooLong || rc == CURLE_FILESIZE_EXCEEDED
                                 ? "the answer is longer than " + std::to_string(answerLimit()) + " bytes"
                             : rc == CURLE_ABORTED_BY_CALLBACK ? "the request was cancelled"
                                                               : curl_->easy_strerror(rc);
            return response;
        }
        // curl writes a long through this pointer. A status such as 404 is still a completed
        // request: error stays empty.
        long status = 0;
        curl_->easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        return response;
    }

    // Shared so that the library object outlives handle_.
    const std::shared_ptr<CurlLibrary> curl_;
    CURL* handle_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient(std::shared_ptr<CurlLibrary> library) {
    return std::make_unique<CurlHttpClient>(std::move(library));
}

}  // namespace desktop_platform
