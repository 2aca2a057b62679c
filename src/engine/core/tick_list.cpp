/*
 * Keeps components ordered by priority, then sequence, and finds them by binary search. Removal
 * leaves a null hole that keeps its key, so other entries do not shift; Compact erases holes
 * between walks.
 */
#include "engine/core/tick_list.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
bool Before(const TickList::Entry& e, int priority, long long sequence) {
    return e.priority != priority ? e.priority < priority : e.sequence < sequence;
}
}  // namespace

// With keys (0,5), (0,9), (2,1), looking up (0,9) gives 1 here and 2 from UpperBound; the absent
// (1,3) gives 2 from both.
size_t TickList::LowerBound(int priority, long long sequence) const {
    auto it = std::partition_point(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return Before(e, priority, sequence); });
    return static_cast<size_t>(it - entries_.begin());
}

size_t TickList::UpperBound(int priority, long long sequence) const {
    size_t i = LowerBound(priority, sequence);
    if (i < entries_.size() && entries_[i].priority == priority && entries_[i].sequence == sequence) ++i;
    return i;
}

void TickList::Insert(Component& c, int priority, long long sequence) {
    const size_t i = LowerBound(priority, sequence);
    if (i < entries_.size() && entries_[i].sequence == sequence && entries_[i].priority == priority) {
        if (!entries_[i].component) --holes_;  // back where it was: fill its hole
        entries_[i].component = &c;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), Entry{priority, sequence, &c});
    ++insertions_;
}

void TickList::Remove(const Component& c, int priority, long long sequence) {
    const size_t i = LowerBound(priority, sequence);
    // The pointer test also fails on a hole, so removing a component twice does not count its hole
    // twice.
    if (i == entries_.size() || entries_[i].component != &c) return;
    entries_[i].component = nullptr;
    ++holes_;
}

void TickList::Compact() {
    assert(walking_ == 0 && "holes are swept only between walks");
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
}

void TickList::Clear() {
    entries_.clear();
    holes_ = 0;
}

std::vector<Component*> TickList::Snapshot() const {
    std::vector<Component*> out;
    // Relies on holes_ matching the number of null entries exactly, which Insert, Remove, Compact
    // and Clear maintain.
    out.reserve(entries_.size() - holes_);
    for (const Entry& e : entries_)
        if (e.component) out.push_back(e.component);
    return out;
}

}  // namespace engine
