#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace com::velmor::core {

class IBatchedUpdateHandler;

// The handlers of one bucket: constant-time membership, calls in order of adding, and safe to
// change while it is running its handlers (a removed one is skipped, an added one waits for the
// next run).
class BatchHandlerSet {
public:
    bool Add(IBatchedUpdateHandler* handler);     // true when it was not held yet
    bool Remove(IBatchedUpdateHandler* handler);  // true when it was held
    bool Contains(const IBatchedUpdateHandler* handler) const;
    int Count() const { return static_cast<int>(index_.size()); }
    void Clear();
    // Calls OnBatchedUpdate on every handler held when the run began. A failure inside a
    // handler ends the run and reaches the caller.
    void RunAll();

private:
    void CompactIfIdle();

    std::vector<IBatchedUpdateHandler*> slots_;  // null where a handler was removed mid-run
    std::unordered_map<const IBatchedUpdateHandler*, std::size_t> index_;
    std::size_t holes_ = 0;
    int running_ = 0;
};

}  // namespace com::velmor::core
