#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/http_client.h"

namespace vendor {

// The collector only acknowledges: a longer answer is no acknowledgement.
constexpr size_t kCollectorAnswerLimit = 64 * 1024;

struct UploadSettings {
    std::string collectorUrl;  // empty: nothing is sent, everything stays stored
    int batchSize = 100;
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{60000};
    std::chrono::milliseconds requestTimeout{5000};
    // How often an idle uploader looks for events that another process stored.
    std::chrono::milliseconds idlePoll{2000};
    // Unsent events kept at most; past it the oldest analytics go first, never an erasure request.
    int unsentLimit = 20000;
};

// Sends the event store's unsent events to the collector in batches, oldest first, on a thread
// of its own so no frame waits for the network. An event is marked sent only once the collector
// answered its batch with a success; on any failure the batch is sent again after a back-off
// that doubles up to the longest retry, so each event arrives at least once.
class EventUploader {
public:
    using ClientFactory = std::function<std::unique_ptr<engine::HttpClient>()>;

    EventUploader(std::string storeFolder, UploadSettings settings, ClientFactory makeClient = engine::MakeHttpClient);
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // Does nothing without a collector address.
    void Start();
    // Lets a batch in flight finish for a moment, so its acknowledgement is kept, then cancels it:
    // ends within about a second, whatever the request timeout.
    void Stop();
    // New events were stored: send them without waiting for the next poll. A back-off after a
    // failure is not cut short: new events join the next attempt.
    void Wake();
    // While held nothing is sent, so the store can keep what must not leave the device yet.
    void SetHeld(bool held);

    struct Status {
        long long eventsSent = 0;
        int failuresInARow = 0;
        std::string lastError;
    };
    Status status() const;

private:
    void Run();
    // Waits until woken (when `wakeable`), released, stopped or the time has passed; false once stopped.
    bool WaitFor(std::chrono::milliseconds time, bool wakeable = true);
    // One log line each time sending starts failing, fails another way, or works again.
    void Report(const std::string& error);

    const std::string folder_;
    const UploadSettings settings_;
    ClientFactory makeClient_;
    std::unique_ptr<engine::HttpClient> client_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    bool held_ = false;
    bool stopping_ = false;
    bool finished_ = false;  // the thread has left Run
    Status status_;
    std::thread thread_;
};

}  // namespace vendor
