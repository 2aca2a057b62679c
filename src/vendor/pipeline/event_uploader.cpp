/*
 * Posts stored events to the collector from a background thread. Start makes the HTTP client and
 * the thread; Run then loops: it checks for stop and hold, opens a store of its own, posts a batch
 * of unsent events and marks their ids sent after a success. The mutex guards the flags and the
 * status; Wake, SetHeld and Stop set their flags under it and then notify, which ends a WaitFor
 * early. Stop joins the thread before dropping the client, because Run uses it through a raw
 * pointer.
 */
#include "vendor/pipeline/event_uploader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "vendor/pipeline/event_store.h"

namespace vendor {

namespace {

std::string BatchBody(const std::vector<StoredEvent>& batch) {
    nlohmann::json events = nlohmann::json::array();
    for (const StoredEvent& e : batch)
        events.push_back({{"id", e.id},
                          {"device", e.device},
                          {"sdk", e.sdk},
                          {"name", e.name},
                          {"parameters", nlohmann::json::parse(e.parameters, nullptr, false)},
                          {"timeMs", e.timeMs}});
    return nlohmann::json{{"events", std::move(events)}}.dump();
}

// Long enough for a collector on a working network to answer, short enough that quitting never waits.
constexpr std::chrono::milliseconds kStopGrace{500};

}  // namespace

EventUploader::EventUploader(std::string storeFolder, UploadSettings settings, ClientFactory makeClient)
    : folder_(std::move(storeFolder)), settings_(std::move(settings)), makeClient_(std::move(makeClient)) {}

EventUploader::~EventUploader() { Stop(); }

void EventUploader::Start() {
    if (settings_.collectorUrl.empty() || thread_.joinable()) return;
    {
        // Cleared before the thread exists, so an uploader that was stopped can start again
        // without Run returning at its first check.
        std::lock_guard lock(mutex_);
        stopping_ = false;
        finished_ = false;
    }
    client_ = makeClient_();
    client_->SetAnswerLimit(kCollectorAnswerLimit);
    thread_ = std::thread([this] {
        Run();
        std::lock_guard lock(mutex_);
        finished_ = true;
        wake_.notify_all();
    });
}

void EventUploader::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        // The wait releases the mutex, which Run needs to finish its batch. The predicate covers a
        // thread that ended before this wait began, whose notify came too early to be heard.
        const bool finished = wake_.wait_for(lock, kStopGrace, [&] { return finished_; });
        lock.unlock();
        // Cancelling keeps join from sitting out the rest of requestTimeout, 5000 ms by default.
        if (!finished && client_) client_->Cancel();
        thread_.join();
    }
    client_.reset();
}

// Compares with status_.lastError, so callers must report before they overwrite it; the same
// failure ten times in a row gives one log line.
void EventUploader::Report(const std::string& error) {
    std::string previous;
    {
        std::lock_guard lock(mutex_);
        previous = status_.lastError;
    }
    if (error == previous) return;
    if (error.empty()) engine::Log::Info("Analytics upload works again");
    else engine::Log::Warning("Analytics upload failed: " + error + "; the events stay stored and go again later");
}

void EventUploader::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_all();
}

void EventUploader::SetHeld(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
        woken_ = true;
    }
    wake_.notify_all();
}

EventUploader::Status EventUploader::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool EventUploader::WaitFor(std::chrono::milliseconds time, bool wakeable) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so a Wake that came while a batch was being sent
    // makes the next idle wait return at once.
    wake_.wait_for(lock, time, [&] { return (wakeable && woken_) || stopping_; });
    woken_ = false;
    return !stopping_;
}

void EventUploader::Run() {
    engine::HttpClient* client = client_.get();
    std::unique_ptr<EventStore> store;
    std::chrono::milliseconds retry = settings_.firstRetry;
    auto fail = [&](std::string why) {
        Report(why);
        {
            std::lock_guard lock(mutex_);
            ++status_.failuresInARow;
            status_.lastError = std::move(why);
        }
        const bool goOn = WaitFor(retry, false);
        // Doubles after the wait, so with the defaults the waits are 1, 2, 4, 8, 16, 32 and then
        // 60 seconds, not 64.
        retry = std::min(retry * 2, settings_.longestRetry);
        return goOn;
    };
    for (;;) {
        bool held = false;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            held = held_;
        }
        if (held) {
            if (!WaitFor(settings_.idlePoll)) return;
            continue;
        }
        std::string error;
        // Opened on the thread that uses it and kept between rounds; a failed open leaves it null,
        // so it is tried again after the back-off.
        if (!store && !(store = EventStore::Open(folder_, error))) {
            if (!fail(error)) return;
            continue;
        }
        const std::vector<StoredEvent> batch = store->Unsent(settings_.batchSize);
        if (batch.empty()) {
            if (!WaitFor(settings_.idlePoll)) return;
            continue;
        }
        const engine::HttpResponse answer = client->PostJson(settings_.collectorUrl, BatchBody(batch), settings_.requestTimeout);
        if (!answer.succeeded()) {
            if (!fail(answer.error.empty() ? "the collector answered " + std::to_string(answer.status) : answer.error))
                return;
            continue;
        }
        std::vector<std::string> ids;
        for (const StoredEvent& e : batch) ids.push_back(e.id);
        // A failed mark only means these go again: the collector drops repeats by id.
        if (!store->MarkSent(ids)) {
            if (!fail("the event store could not mark a batch sent")) return;
            continue;
        }
        retry = settings_.firstRetry;
        Report("");
        std::lock_guard lock(mutex_);
        status_.eventsSent += static_cast<long long>(ids.size());
        status_.failuresInARow = 0;
        status_.lastError.clear();
    }
}

}  // namespace vendor
