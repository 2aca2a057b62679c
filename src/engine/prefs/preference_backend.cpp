/*
 * Keeps preferences in a memory map and records each change a second time in a pending batch.
 * Reads see a change at once, while Flush passes the batch to the derived class's Persist and
 * forgets it only if that succeeds.
 */
#include "engine/prefs/preference_backend.h"

#include <algorithm>
#include <utility>

namespace engine {

void PreferenceBatch::Absorb(PreferenceBatch newer) {
    // A newer clear makes everything older irrelevant. Otherwise an older clearAll stays set and
    // newer keys win: {a=1, b=2} with {b=3} over it gives {a=1, b=3}.
    if (newer.clearAll) {
        *this = std::move(newer);
        return;
    }
    for (auto& [key, change] : newer.changes) changes[key] = std::move(change);
}

const PreferenceValue* PreferenceBackend::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PreferenceBackend::Set(const std::string& key, PreferenceValue value) {
    values_[key] = value;
    pending_.changes[key] = PreferenceChange{false, std::move(value)};
    dirty_ = true;
}

bool PreferenceBackend::Delete(const std::string& key) {
    if (values_.erase(key) == 0) return false;
    pending_.changes[key] = PreferenceChange{true, 0};
    dirty_ = true;
    return true;
}

void PreferenceBackend::DeleteAll() {
    values_.clear();
    // The clear covers these changes; keys set afterwards join the batch and are applied after it.
    pending_.changes.clear();
    pending_.clearAll = true;
    dirty_ = true;
}

bool PreferenceBackend::Flush() {
    if (!dirty_) return true;
    if (!Persist(pending_)) return false;
    pending_ = {};
    dirty_ = false;
    ++flushes_;
    return true;
}

std::vector<std::string> PreferenceBackend::TakePlayerNotices() {
    std::lock_guard lock(noticeMutex_);
    return std::exchange(notices_, {});
}

void PreferenceBackend::PostPlayerNotice(std::string text) {
    std::lock_guard lock(noticeMutex_);
    // noticesPosted_ is not emptied by TakePlayerNotices, so a text already taken is not queued
    // again.
    if (std::find(noticesPosted_.begin(), noticesPosted_.end(), text) != noticesPosted_.end()) return;
    noticesPosted_.push_back(text);
    notices_.push_back(std::move(text));
}

}  // namespace engine
