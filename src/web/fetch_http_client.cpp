// The browser build's HTTP: the page's own requests, made synchronously, which the browser
// allows off its main thread only; the engine calls its client from worker threads.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>

#include "engine/net/http_client.h"

namespace engine {

namespace {

bool PlainHttp(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

class FetchHttpClient : public HttpClient {
public:
    HttpResponse PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout) override {
        return Request("POST", url, &body, timeout);
    }
    HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout) override {
        return Request("GET", url, nullptr, timeout);
    }

private:
    static HttpResponse Request(const char* method, const std::string& url, const std::string* body,
                                std::chrono::milliseconds timeout) {
        HttpResponse response;
        if (!PlainHttp(url)) {
            response.error = "only http and https addresses are fetched";
            return response;
        }
        if (emscripten_is_main_browser_thread()) {
            response.error = "a blocking request on the page's main thread would freeze it";
            return response;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
        attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
        const char* headers[] = {"Content-Type", "application/json", nullptr};
        if (body) {
            attr.requestHeaders = headers;
            attr.requestData = body->data();
            attr.requestDataSize = body->size();
        }
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
        if (!fetch) {
            response.error = "the request could not be made";
            return response;
        }
        response.status = fetch->status;
        if (fetch->data && fetch->numBytes > 0) response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        // Status 0 is the browser's word for no answer: refused, timed out or blocked by its rules.
        if (response.status == 0) response.error = fetch->statusText[0] ? fetch->statusText : "no answer";
        emscripten_fetch_close(fetch);
        return response;
    }
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() { return std::make_unique<FetchHttpClient>(); }

}  // namespace engine
