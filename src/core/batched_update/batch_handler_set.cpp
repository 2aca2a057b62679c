/*
 * Runs a set of unique handlers in slot order and lets them add or remove handlers while it does
 * so. A map gives each handler's slot, and removal leaves a null hole, so positions hold still
 * during a run. Compaction waits until no run is active.
 */
#include "core/batched_update/batch_handler_set.h"

#include "core/batched_update/i_batched_update_handler.h"

namespace com::velmor::core {

bool BatchHandlerSet::Add(IBatchedUpdateHandler* handler) {
    if (!handler || index_.contains(handler)) return false;
    index_.emplace(handler, slots_.size());
    slots_.push_back(handler);
    return true;
}

bool BatchHandlerSet::Remove(IBatchedUpdateHandler* handler) {
    auto it = index_.find(handler);
    if (it == index_.end()) return false;
    slots_[it->second] = nullptr;
    index_.erase(it);
    ++holes_;
    CompactIfIdle();
    return true;
}

bool BatchHandlerSet::Contains(const IBatchedUpdateHandler* handler) const { return index_.contains(handler); }

void BatchHandlerSet::Clear() {
    index_.clear();
    if (running_ > 0) {
        // The run in progress walks the slots: empty them without moving anything.
        for (auto& slot : slots_)
            if (slot) {
                slot = nullptr;
                ++holes_;
            }
        return;
    }
    slots_.clear();
    holes_ = 0;
}

void BatchHandlerSet::RunAll() {
    struct RunningScope {
        BatchHandlerSet& set;
        explicit RunningScope(BatchHandlerSet& s) : set(s) { ++set.running_; }
        // Runs even if a handler throws. The count drops first, since CompactIfIdle does nothing
        // while it is above zero.
        ~RunningScope() {
            --set.running_;
            set.CompactIfIdle();
        }
    } scope(*this);
    // Fixed up front, so handlers added during this run wait for the next. Indexing also survives
    // a reallocation by Add, which iterators would not.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (IBatchedUpdateHandler* handler = slots_[i]) handler->OnBatchedUpdate();
}

void BatchHandlerSet::CompactIfIdle() {
    // Holes are squeezed out once they make up half the slots, so removal stays cheap on average.
    if (running_ > 0 || holes_ == 0 || holes_ * 2 < slots_.size()) return;
    std::size_t kept = 0;
    for (IBatchedUpdateHandler* handler : slots_) {
        if (!handler) continue;
        // Kept never passes the read position, so no unread slot is overwritten. With four slots,
        // one hole is left alone and a second triggers this pass.
        index_[handler] = kept;
        slots_[kept++] = handler;
    }
    slots_.resize(kept);
    slots_.shrink_to_fit();
    holes_ = 0;
}

}  // namespace com::velmor::core
