#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// The search's branch list in compact form. Every branch created is a (parent, node) pair, so
// walks share their beginnings. Only branches that can still grow keep a visited bit set and a
// place in the growing list; finished branches never move again, so all the list needs of them
// is whether a run of them sits right after a growing branch.
class PathSearchBranches {
public:
    static constexpr int kNone = -1;

    // Empties the list for a search over `nodeCount` nodes, keeping the memory for reuse.
    void Reset(int nodeCount);

    int NodeOf(int branch) const { return branches_[branch].node; }
    // The walk of a branch, from the root onward.
    std::vector<int> WalkOf(int branch) const;

    // A new branch extending `parent` (kNone for the root) by `node`; returns its id.
    int Add(int parent, int node) {
        branches_.push_back({parent, node});
        return static_cast<int>(branches_.size()) - 1;
    }

    // The growing list. Slots are recycled, so its memory follows the branches still growing.
    int head() const { return head_; }
    int NextGrowing(int slot) const { return slots_[slot].next; }
    int BranchAt(int slot) const { return slots_[slot].branch; }
    bool FinishedRunAfter(int slot) const { return slots_[slot].finishedAfter; }
    bool Visited(int slot, int node) const {
        return (words_[WordIndex(slot, node)] >> (node & 63)) & 1u;
    }
    // Appends a growing branch whose visited set is that of `parentSlot` (kNone: none) plus its node.
    int AppendGrowing(int branch, int parentSlot);
    // A finished branch was appended: it sits after the last growing branch.
    void NoteFinishedAtEnd() {
        if (tail_ != kNone) slots_[tail_].finishedAfter = true;
    }
    // Takes a branch out of the growing list; the finished run after it joins the one before it.
    void Remove(int slot);

private:
    struct Branch {
        int parent;
        int node;
    };
    struct Slot {
        int branch = kNone;
        int prev = kNone;
        int next = kNone;
        bool finishedAfter = false;
    };
    std::size_t WordIndex(int slot, int node) const {
        return static_cast<std::size_t>(slot) * wordsPerSet_ + static_cast<std::size_t>(node >> 6);
    }

    int wordsPerSet_ = 1;
    std::vector<Branch> branches_;
    std::vector<Slot> slots_;
    std::vector<std::uint64_t> words_;
    std::vector<int> freeSlots_;
    int head_ = kNone;
    int tail_ = kNone;
};

// Inline: they run once per branch.
inline int PathSearchBranches::AppendGrowing(int branch, int parentSlot) {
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

inline void PathSearchBranches::Remove(int slot) {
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
