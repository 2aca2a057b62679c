/*
 * A thread works through the recipes in order while Take hands the results to callers. The state
 * of each slot, changed only under the mutex, decides who makes a sound, and the making itself
 * runs outside the lock.
 */
#include "render/sound_synth_worker.h"

#include <cassert>
#include <system_error>

namespace render {

// The span does not own the recipes, so their array must outlive the worker.
SoundSynthWorker::SoundSynthWorker(std::span<const SoundRecipe> recipes) : recipes_(recipes), slots_(recipes.size()) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: each sound is made by the first one asking for it.
    }
}

SoundSynthWorker::~SoundSynthWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable()) thread_.join();
}

void SoundSynthWorker::Run() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            // Already claimed by a caller in Take.
            if (slots_[i].state != State::Waiting) continue;
            slots_[i].state = State::Making;
        }
        Pcm16Sound sound = MakeNow(recipes_[i]);
        {
            std::lock_guard lock(mutex_);
            slots_[i].sound = std::move(sound);
            slots_[i].state = State::Made;
        }
        // Callers waiting for different sounds share this condition, so all are woken to check
        // their own slot.
        made_.notify_all();
    }
}

Pcm16Sound SoundSynthWorker::Take(std::size_t index) {
    assert(index < slots_.size());
    if (index >= slots_.size()) return {};
    std::unique_lock lock(mutex_);
    Slot& slot = slots_[index];
    if (slot.state == State::Waiting) {
        // Marked before unlocking, so the thread cannot start on the same sound.
        slot.state = State::Taken;
        lock.unlock();
        return MakeNow(recipes_[index]);
    }
    made_.wait(lock, [&] { return slot.state != State::Making; });
    // Another caller waiting for this sound got it first.
    if (slot.state == State::Taken) return {};
    slot.state = State::Taken;
    return std::move(slot.sound);
}

}  // namespace render
