/*
 * Merges submitted batches into one queue that a single thread writes out. Submit and Run meet
 * under mutex_: submitted_ counts batches taken in, written_ those known to be saved, and work
 * remains while they differ. Run writes with the mutex released, so submitting never waits for the
 * disk.
 */
#include "engine/prefs/preference_writer.h"

#include <algorithm>
#include <utility>

namespace engine {

// The thread is the last member declared, so everything Run uses exists before it starts.
PreferenceWriter::PreferenceWriter(WriteFn write, OutcomeFn outcome, BackOff backOff)
    : write_(std::move(write)), outcome_(std::move(outcome)), backOff_(backOff), thread_([this] { Run(); }) {}

PreferenceWriter::~PreferenceWriter() { Stop(); }

void PreferenceWriter::Submit(PreferenceBatch batch) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queued_.Absorb(std::move(batch));
        ++submitted_;
    }
    wake_.notify_one();
}

bool PreferenceWriter::WaitUntilWritten(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, timeout, [this] { return written_ == submitted_ || stopped_; }) &&
           written_ == submitted_;
}

long long PreferenceWriter::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

bool PreferenceWriter::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    return allWrittenAtStop_ && written_ == submitted_;
}

void PreferenceWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto due = [this] {
            // Stopping overrides the retry pause, so shutdown does not sit through a long
            // back-off.
            return stopping_ || (written_ < submitted_ && std::chrono::steady_clock::now() >= retryAt_);
        };
        if (written_ < submitted_ && !stopping_) wake_.wait_until(lock, retryAt_, due);
        else wake_.wait(lock, due);
        const bool last = stopping_;
        if (written_ == submitted_) {
            if (last) break;
            continue;
        }
        PreferenceBatch batch = std::exchange(queued_, {});
        // Remembers what this write includes: if a fourth batch arrives while three are being
        // written, success sets written_ to 3 and the loop goes round again.
        const long long covers = submitted_;
        lock.unlock();
        const auto started = std::chrono::steady_clock::now();
        Attempt attempt = write_(batch, last);
        attempt.started = started;
        // Called before written_ moves on, so whoever waits for a write wakes after its outcome
        // was heard.
        if (outcome_) outcome_(attempt);
        lock.lock();
        if (attempt.ok) {
            written_ = covers;
            pause_ = std::chrono::milliseconds(0);
        } else {
            // What came in meanwhile is newer than the failed batch and goes over it.
            batch.Absorb(std::exchange(queued_, {}));
            queued_ = std::move(batch);
            // The pause doubles up to the limit: with the default settings 250, 500, 1000 and so
            // on to 16000, then 30000 ms.
            pause_ = pause_.count() == 0 ? backOff_.first : std::min(pause_ * 2, backOff_.longest);
            retryAt_ = std::chrono::steady_clock::now() + pause_;
            if (last) allWrittenAtStop_ = false;
        }
        done_.notify_all();
        if (last) break;
    }
    // Releases waiters whose batches failed in the last attempt; they would otherwise sit out
    // their timeout.
    stopped_ = true;
    done_.notify_all();
}

}  // namespace engine
