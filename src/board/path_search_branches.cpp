#include "board/path_search_branches.h"

#include <algorithm>

void PathSearchBranches::Reset(int nodeCount) {
    wordsPerSet_ = std::max(1, (nodeCount + 63) / 64);
    branches_.clear();
    slots_.clear();
    words_.clear();
    freeSlots_.clear();
    head_ = tail_ = kNone;
}

std::vector<int> PathSearchBranches::WalkOf(int branch) const {
    std::vector<int> walk;
    for (int b = branch; b != kNone; b = branches_[b].parent) walk.push_back(branches_[b].node);
    std::reverse(walk.begin(), walk.end());
    return walk;
}

int PathSearchBranches::AppendGrowing(int branch, int parentSlot) {
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
        words_.resize(words_.size() + wordsPerSet_);
    }
    const auto begin = words_.begin() + static_cast<std::ptrdiff_t>(WordIndex(slot, 0));
    if (parentSlot == kNone)
        std::fill(begin, begin + wordsPerSet_, 0);
    else
        std::copy_n(words_.begin() + static_cast<std::ptrdiff_t>(WordIndex(parentSlot, 0)), wordsPerSet_, begin);
    const int node = branches_[branch].node;
    words_[WordIndex(slot, node)] |= std::uint64_t{1} << (node & 63);

    slots_[slot] = Slot{branch, tail_, kNone, false};
    if (tail_ != kNone)
        slots_[tail_].next = slot;
    else
        head_ = slot;
    tail_ = slot;
    return slot;
}

void PathSearchBranches::Remove(int slot) {
    const Slot s = slots_[slot];
    if (s.prev != kNone) {
        slots_[s.prev].next = s.next;
        slots_[s.prev].finishedAfter = slots_[s.prev].finishedAfter || s.finishedAfter;
    } else {
        head_ = s.next;
    }
    if (s.next != kNone)
        slots_[s.next].prev = s.prev;
    else
        tail_ = s.prev;
    freeSlots_.push_back(slot);
}
