// The browser build's HTTP: the page's own requests. They run on the page's main thread, whose
// event loop hears their progress, while the calling worker thread waits; so an answer longer
// than the limit is cut off as it arrives and a cancel ends the wait at once.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include "web/web_platform.h"

namespace web {

using engine::HttpClient;
using engine::HttpResponse;

namespace {

bool PlainHttp(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// One request, shared by the waiting worker and the main thread's callbacks.
struct Pending {
    std::string method, url, body;
    bool hasBody = false;
    unsigned long timeoutMs = 0;
    size_t limit = 0;

    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;       // the worker has its answer (or has stopped waiting for it)
    bool closing = false;    // the fetch is closed or about to be: its callbacks change nothing
    emscripten_fetch_t* fetch = nullptr;
    HttpResponse response;
};
using Shared = std::shared_ptr<Pending>;

Shared& Of(emscripten_fetch_t* fetch) { return *static_cast<Shared*>(fetch->userData); }

void Finish(Pending& p, HttpResponse response) {
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.done) return;
    p.response = std::move(response);
    p.done = true;
    p.answered.notify_all();
}

// Main thread. Frees the fetch and the callbacks' share of the request.
void Close(emscripten_fetch_t* fetch) {
    Shared* shared = static_cast<Shared*>(fetch->userData);
    (*shared)->closing = true;
    emscripten_fetch_close(fetch);
    delete shared;
}

void CloseLater(void* fetch) { Close(static_cast<emscripten_fetch_t*>(fetch)); }

void OnSuccess(emscripten_fetch_t* fetch) {
    Pending& p = *Of(fetch);
    if (p.closing) return;
    HttpResponse r;
    r.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (r.body.size() > p.limit) {
        r.body.clear();
        r.error = "the answer is longer than " + std::to_string(p.limit) + " bytes";
    }
    Finish(p, std::move(r));
    Close(fetch);
}

void OnError(emscripten_fetch_t* fetch) {
    Pending& p = *Of(fetch);
    if (p.closing) return;
    HttpResponse r;
    r.status = fetch->status;
    // Status 0 is the browser's word for no answer: refused, timed out or blocked by its rules.
    if (r.status == 0) r.error = fetch->statusText[0] ? fetch->statusText : "no answer";
    else if (fetch->data && fetch->numBytes > 0 && static_cast<size_t>(fetch->numBytes) <= p.limit)
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    Finish(p, std::move(r));
    Close(fetch);
}

void OnProgress(emscripten_fetch_t* fetch) {
    Pending& p = *Of(fetch);
    if (p.closing) return;
    const unsigned long long loaded = fetch->dataOffset + fetch->numBytes;
    if (loaded <= p.limit && fetch->totalBytes <= p.limit) return;
    HttpResponse r;
    r.status = fetch->status;
    r.error = "the answer is longer than " + std::to_string(p.limit) + " bytes";
    Finish(p, std::move(r));
    // Not from inside the fetch's own callback: it is still using the fetch.
    p.closing = true;
    emscripten_async_call(CloseLater, fetch, 0);
}

// Main thread: starts the request; `holder` becomes the fetch's share of it.
void Start(void* holder) {
    Shared* shared = static_cast<Shared*>(holder);
    Pending& p = **shared;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.done) {  // cancelled before it began
            delete shared;
            return;
        }
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, p.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = p.timeoutMs;
    attr.userData = shared;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    static const char* headers[] = {"Content-Type", "application/json", nullptr};
    if (p.hasBody) {
        attr.requestHeaders = headers;
        attr.requestData = p.body.data();
        attr.requestDataSize = p.body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, p.url.c_str());
    if (!fetch) {
        HttpResponse r;
        r.error = "the request could not be made";
        Finish(p, std::move(r));
        delete shared;
        return;
    }
    p.fetch = fetch;
}

// Main thread: a cancelled request still running is aborted.
void Abort(void* holder) {
    Shared* shared = static_cast<Shared*>(holder);
    Pending& p = **shared;
    if (p.fetch && !p.closing) Close(p.fetch);
    delete shared;
}

class FetchHttpClient : public HttpClient {
public:
    HttpResponse PostJson(const std::string& url, const std::string& body, std::chrono::milliseconds timeout) override {
        return Request("POST", url, &body, timeout);
    }
    HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout) override {
        return Request("GET", url, nullptr, timeout);
    }

private:
    HttpResponse Request(const char* method, const std::string& url, const std::string* body,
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
        if (cancelled()) {
            response.error = "the request was cancelled";
            return response;
        }
        auto pending = std::make_shared<Pending>();
        pending->method = method;
        pending->url = url;
        if (body) pending->body = *body;
        pending->hasBody = body != nullptr;
        pending->timeoutMs = static_cast<unsigned long>(timeout.count());
        pending->limit = answerLimit();
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, Start, new Shared(pending));

        // The browser's own timeout answers first; this one only guards against a lost callback.
        const auto giveUp = std::chrono::steady_clock::now() + timeout + std::chrono::seconds(2);
        std::unique_lock<std::mutex> lock(pending->mutex);
        while (!pending->done) {
            if (cancelled()) {
                pending->done = true;
                lock.unlock();
                emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, Abort, new Shared(pending));
                response.error = "the request was cancelled";
                return response;
            }
            if (std::chrono::steady_clock::now() >= giveUp) {
                pending->done = true;
                lock.unlock();
                emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, Abort, new Shared(pending));
                response.error = "no answer in time";
                return response;
            }
            pending->answered.wait_for(lock, std::chrono::milliseconds(100));
        }
        return std::move(pending->response);
    }
};

}  // namespace

std::unique_ptr<HttpClient> MakeFetchHttpClient() { return std::make_unique<FetchHttpClient>(); }

}  // namespace web
