/*
 * Keeps the registered handlers as a vector in registration order and a map from handler to vector
 * position, two views that every change must keep in step.
 */
#include "core/batched_update/batch_handler_tracker.h"

namespace com::velmor::core {

int BatchHandlerTracker::IndexOf(const IBatchedUpdateHandler* handler) const {
    auto it = positions_.find(handler);
    return it == positions_.end() ? -1 : static_cast<int>(it->second);
}

std::shared_ptr<UpdateInfo> BatchHandlerTracker::InfoAt(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return entries_[index].info;
}

void BatchHandlerTracker::Add(IBatchedUpdateHandler* handler, std::shared_ptr<UpdateInfo> info) {
    // A handler already held keeps its entry, and the new info is dropped.
    if (!positions_.emplace(handler, entries_.size()).second) return;
    entries_.push_back({handler, std::move(info)});
}

bool BatchHandlerTracker::Erase(const IBatchedUpdateHandler* handler) {
    auto it = positions_.find(handler);
    if (it == positions_.end()) return false;
    const std::size_t at = it->second;
    positions_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap moved down one: erasing B from A, B, C takes C from 2 to 1.
    for (std::size_t i = at; i < entries_.size(); ++i) positions_[entries_[i].handler] = i;
    return true;
}

void BatchHandlerTracker::Clear() {
    entries_.clear();
    positions_.clear();
}

}  // namespace com::velmor::core
