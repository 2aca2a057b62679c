#include "puzzle/path_search_branches.h"

#include <algorithm>
#include <array>
#include <utility>

void PathSearchBranches::Reset(int nodeCount, int budget) {
    budget_ = static_cast<std::size_t>(std::max(budget, 0));
    wordsPerSet_ = static_cast<std::size_t>(std::max(1, (nodeCount + 63) / 64));
    recordCount_ = bitsUsed_ = freeCount_ = passCount_ = keptCount_ = 0;
    roomLeft_ = 0;
}

// Grown by doubling, but never past `most`: what a budget's worth of branches can need.
template <typename T>
void PathSearchBranches::Room(std::vector<T>& items, std::size_t used, std::size_t more, std::size_t most) {
    if (used + more > items.size())
        items.resize(std::max(used + more, std::min(std::max<std::size_t>(256, items.size() * 2), most)));
}

// Makes room for many growths at once, so that most growths find it with one comparison. Each
// growth of n copies adds at most n records, n entries, n sets and one free set.
void PathSearchBranches::MakeRoom(int copies) {
    constexpr std::size_t kGrowthsAhead = 256;
    const std::size_t more = static_cast<std::size_t>(copies) * kGrowthsAhead;
    const std::size_t most = budget_ + 1 + more;
    Room(records_, recordCount_, more, most);
    Room(pass_, passCount_, more, most);
    Room(bits_, bitsUsed_, more * wordsPerSet_, most * wordsPerSet_);
    Room(freeSets_, freeCount_, more, most);
    roomLeft_ = static_cast<int>(more);
}

void PathSearchBranches::RoomToKeep() { Room(kept_, keptCount_, 1, budget_ + 1); }

void PathSearchBranches::StartNextPass() {
    std::swap(pass_, kept_);
    passCount_ = keptCount_;
    keptCount_ = 0;
    // The room counted was the other array's.
    roomLeft_ = 0;
}

std::vector<std::vector<int>> PathSearchBranches::WalksOf(const std::vector<int>& branches) {
    constexpr std::size_t kInStep = 8;
    std::vector<std::vector<int>> walks(branches.size());
    for (std::size_t i = 0; i < branches.size(); ++i) {
        std::size_t length = 0;
        for (int b = branches[i]; b != kNone; b = records_[b].parent) ++length;
        walks[i].resize(length);
    }
    for (std::size_t first = 0; first < branches.size(); first += kInStep) {
        const std::size_t count = std::min(kInStep, branches.size() - first);
        std::array<int, kInStep> at{};
        std::array<int*, kInStep> end{};
        for (std::size_t k = 0; k < count; ++k) {
            at[k] = branches[first + k];
            end[k] = walks[first + k].data() + walks[first + k].size();
        }
        for (bool climbing = true; climbing;) {
            climbing = false;
            for (std::size_t k = 0; k < count; ++k) {
                if (at[k] == kNone) continue;
                const Record record = records_[at[k]];
                *--end[k] = record.node;
                at[k] = record.parent;
                climbing = true;
            }
        }
    }
    return walks;
}

void PathSearchBranches::GiveBack() {
    // Assigning {} would keep the capacity: the stores are swapped for empty ones.
    std::vector<Record>().swap(records_);
    std::vector<std::uint64_t>().swap(bits_);
    std::vector<int>().swap(freeSets_);
    std::vector<Entry>().swap(pass_);
    std::vector<Entry>().swap(kept_);
    Reset(0, 0);
}

std::size_t PathSearchBranches::MemoryBytes() const {
    return records_.capacity() * sizeof(Record) + bits_.capacity() * sizeof(std::uint64_t) +
           freeSets_.capacity() * sizeof(int) + (pass_.capacity() + kept_.capacity()) * sizeof(Entry);
}
