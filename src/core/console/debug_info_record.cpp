/*
 * Keeps recent log lines in a deque and serialises its readers and writers with one mutex.
 * Counting, clearing and snapshots work on whatever lines remain after older ones were dropped.
 */
#include "core/console/debug_info_record.h"

#include <algorithm>

namespace com::velmor::coreconsole {

void DebugInfoRecord::Append(DebugInfo info, int capacity) {
    std::lock_guard lock(mutex_);
    // One place is reserved for the incoming line: capacity 3 trims to 2 before the append. A
    // capacity of 1 or less leaves just the new line.
    const size_t keep = capacity > 1 ? static_cast<size_t>(capacity) - 1 : 0;
    while (!lines_.empty() && lines_.size() > keep) lines_.pop_front();
    lines_.push_back(std::move(info));
    ++appended_;
}

std::vector<DebugInfo> DebugInfoRecord::Snapshot() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

void DebugInfoRecord::ClearAll() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void DebugInfoRecord::Clear(engine::LogType kind) {
    std::lock_guard lock(mutex_);
    std::erase_if(lines_, [kind](const DebugInfo& d) { return d.logType == kind; });
}

int DebugInfoRecord::Count(engine::LogType kind) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [kind](const DebugInfo& d) { return d.logType == kind; }));
}

int DebugInfoRecord::Size() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(lines_.size());
}

}  // namespace com::velmor::coreconsole
