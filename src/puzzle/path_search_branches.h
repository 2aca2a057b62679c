#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The memory of the whole enumeration, kept from one search to the next so that searches in a
// row need no new memory once the largest has run.
// - Every branch created is a (parent, node) record, so walks share their beginnings.
// - A branch that can still grow owns a visited bit set; sets are recycled as branches grow.
// - The branch list is a pair of arrays: the current pass, read front to back while the pass
//   appends to it, and the entries the pass leaves standing for the next pass, in list order.
// Appends are unchecked: EnsureRoom first makes room for the copies of one growth.
class PathSearchBranches {
public:
    static constexpr int kNone = -1;

    // An entry of the branch list. `steps` has a bit per open step of the node (in the search's
    // order) that the branch may still take; 0 for a finished branch, which owns no set.
    struct Entry {
        int branch;
        int node;
        int set;  // offset of the visited set in the set store
        std::uint16_t steps;
    };

    // Empties everything for a search over `nodeCount` nodes, keeping the memory.
    void Reset(int nodeCount, int budget);
    // Room for `copies` more branches, entries of the current pass and sets.
    void EnsureRoom(int copies) {
        if (copies > roomLeft_) MakeRoom(copies);
        roomLeft_ -= copies;
    }

    int Add(int parent, int node) {
        records_[recordCount_] = {parent, node};
        return static_cast<int>(recordCount_++);
    }
    // The walks of many branches, in order. Each walk is sized once and filled from its end.
    // Records lie scattered over memory, so several walks are climbed in step: their reads
    // overlap instead of waiting on each other.
    std::vector<std::vector<int>> WalksOf(const std::vector<int>& branches);

    int NewSet();  // holding no node
    int CopySet(int from);
    void FreeSet(int set) { freeSets_[freeCount_++] = set; }
    std::uint64_t* Set(int set) { return bits_.data() + set; }
    void Visit(int set, int node) { bits_[Word(set, node)] |= std::uint64_t{1} << (node & 63); }

    void Append(const Entry& entry) { pass_[passCount_++] = entry; }
    void Keep(const Entry& entry);
    std::size_t PassLength() const { return passCount_; }
    const Entry& PassEntry(std::size_t i) const { return pass_[i]; }
    Entry& PassEntryAt(std::size_t i) { return pass_[i]; }
    // The kept entries become the next pass.
    void StartNextPass();

    std::size_t MemoryBytes() const;
    // Frees every store; the next Reset and its growth make them anew.
    void GiveBack();

private:
    struct Record {
        int parent = kNone;
        int node = kNone;
    };
    static std::size_t Word(int set, int node) {
        return static_cast<std::size_t>(set) + static_cast<std::size_t>(node >> 6);
    }
    int TakeSet();
    void RoomToKeep();
    void MakeRoom(int copies);
    template <typename T>
    static void Room(std::vector<T>& items, std::size_t used, std::size_t more, std::size_t most);

    std::size_t wordsPerSet_ = 1;
    std::size_t budget_ = 0;
    // Growths of `copies` that still fit before MakeRoom must look again.
    int roomLeft_ = 0;
    std::vector<Record> records_;
    std::size_t recordCount_ = 0;
    std::vector<std::uint64_t> bits_;
    std::size_t bitsUsed_ = 0;
    std::vector<int> freeSets_;
    std::size_t freeCount_ = 0;
    std::vector<Entry> pass_;
    std::size_t passCount_ = 0;
    std::vector<Entry> kept_;
    std::size_t keptCount_ = 0;
};

// Inline: they run once per branch.
inline int PathSearchBranches::TakeSet() {
    if (freeCount_ > 0) return freeSets_[--freeCount_];
    const int set = static_cast<int>(bitsUsed_);
    bitsUsed_ += wordsPerSet_;
    return set;
}

inline int PathSearchBranches::NewSet() {
    const int set = TakeSet();
    for (std::size_t w = 0; w < wordsPerSet_; ++w) bits_[set + w] = 0;
    return set;
}

inline int PathSearchBranches::CopySet(int from) {
    const int set = TakeSet();
    const std::uint64_t* source = bits_.data() + from;
    std::uint64_t* target = bits_.data() + set;
    for (std::size_t w = 0; w < wordsPerSet_; ++w) target[w] = source[w];
    return set;
}

inline void PathSearchBranches::Keep(const Entry& entry) {
    if (keptCount_ == kept_.size()) RoomToKeep();
    kept_[keptCount_++] = entry;
}
