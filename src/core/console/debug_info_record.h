#pragma once
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

#include "core/console/debug_info.h"

namespace com::velmor::coreconsole {

// A bounded record of log lines, oldest first. Lines arrive on whatever thread wrote them,
// so every access holds the record's lock; readers get a copy.
class DebugInfoRecord {
public:
    // Drops the oldest lines while the record holds `capacity` or more, then appends.
    void Append(DebugInfo info, int capacity);
    std::vector<DebugInfo> Snapshot() const;
    void ClearAll();
    void Clear(engine::LogType kind);
    int Count(engine::LogType kind) const;
    int Size() const;
    // Grows with every line appended, so a reader sees whether anything changed.
    long long appended() const { return appended_; }

private:
    mutable std::mutex mutex_;
    std::deque<DebugInfo> lines_;
    std::atomic<long long> appended_ = 0;
};

}  // namespace com::velmor::coreconsole
