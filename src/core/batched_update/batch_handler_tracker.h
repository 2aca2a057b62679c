#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

namespace com::velmor::core {

class IBatchedUpdateHandler;

// Where a registered handler sits. Shared between the tracker and the handler's pending
// removal, so index shifts made while the removal waits apply to it too.
struct UpdateInfo {
    int instanceIndex = 0;
    int bucketIndex = 0;
};

// The registered handlers in order of registration, each with its position.
class BatchHandlerTracker {
public:
    struct Entry {
        IBatchedUpdateHandler* handler;
        std::shared_ptr<UpdateInfo> info;
    };

    // The handler's place in registration order, or -1.
    int IndexOf(const IBatchedUpdateHandler* handler) const;
    // The position at that place, or empty outside 0 ... Count() - 1.
    std::shared_ptr<UpdateInfo> InfoAt(int index) const;
    bool Contains(const IBatchedUpdateHandler* handler) const { return positions_.contains(handler); }
    void Add(IBatchedUpdateHandler* handler, std::shared_ptr<UpdateInfo> info);
    bool Erase(const IBatchedUpdateHandler* handler);
    void Clear();

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<const IBatchedUpdateHandler*, std::size_t> positions_;
};

}  // namespace com::velmor::core
