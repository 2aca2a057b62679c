/*
 * Holds callbacks until the engine's real clock reaches their due time, then runs them in
 * BeginFrame. Due ones are moved out under the mutex and called after its release, so a callback
 * may Post without deadlock, and what it posts waits for a later BeginFrame.
 */
#include "vendor/runtime/main_thread_queue.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace vendor {

MainThreadQueue& MainThreadQueue::Current() { return engine::Engine::Current().Service<MainThreadQueue>(); }

void MainThreadQueue::Post(std::function<void()> callback, double afterSeconds) {
    const double now = engine::Engine::Current().time().realtimeAsDouble();
    std::lock_guard lock(mutex_);
    entries_.push_back({now + afterSeconds, std::move(callback)});
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void MainThreadQueue::BeginFrame() {
    const double now = engine::Engine::Current().time().realtimeAsDouble();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            // Entries stay in posting order: callbacks posted with 0.5 s and then 0.2 s run in
            // that order if one frame finds both due.
            if (it->due <= now + 1e-9) {
                due.push_back(std::move(it->callback));
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& callback : due) {
        // An exception is logged here so that the remaining due callbacks, already taken off the
        // queue, still run.
        try {
            callback();
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
    }
}

}  // namespace vendor
