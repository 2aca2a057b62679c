#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/preference_backend.h"

namespace engine {

// Writes batches of preference changes on a thread of its own, so the frame never waits for a
// disk, a sync or another process's lock. A batch that fails is kept, merged with later ones
// and tried again after a growing pause; batches are written in order, each write whole.
class PreferenceWriter {
public:
    struct Attempt {
        bool ok = false;
        bool busy = false;  // another connection held the lock
        std::string reason;
        std::chrono::steady_clock::time_point started;
    };
    // Writes one batch; `last` is set for the attempt made while shutting down.
    using WriteFn = std::function<Attempt(const PreferenceBatch& batch, bool last)>;
    // Hears every attempt's outcome, on the writer thread.
    using OutcomeFn = std::function<void(const Attempt& attempt)>;

    struct BackOff {
        std::chrono::milliseconds first{250};
        std::chrono::milliseconds longest{30000};
    };

    PreferenceWriter(WriteFn write, OutcomeFn outcome, BackOff backOff);
    // Makes one last attempt at whatever is still unwritten, then stops.
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Takes the batch and returns at once.
    void Submit(PreferenceBatch batch);
    // True once every submitted batch is written; false when `timeout` passed first.
    bool WaitUntilWritten(std::chrono::milliseconds timeout);
    // How many submitted batches are durable.
    long long written() const;
    // Stops after one last attempt; later batches are refused. Returns whether all was written.
    bool Stop();

private:
    void Run();

    WriteFn write_;
    OutcomeFn outcome_;
    BackOff backOff_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    PreferenceBatch queued_;
    long long submitted_ = 0;
    long long written_ = 0;
    bool stopping_ = false;
    bool stopped_ = false;
    bool allWrittenAtStop_ = true;
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds pause_{0};
    std::thread thread_;
};

}  // namespace engine
