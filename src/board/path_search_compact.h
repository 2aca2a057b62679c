#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/path_search_branches.h"
#include "board/path_search_graph.h"

// The compact search's growth loop for graphs whose visited sets fit in kWords words (1, 2 or 4:
// grids up to 16 x 16). It grows walks in the order of the whole enumeration and stops at the
// first finished walk through the destination. A growth writes its branch's visited set once to
// a store that is only appended to, and its copies name that set and add their own node, so the
// lists stay small and are read and written front to back; finished branches are only
// (parent, node) records in `records`. The store holds a set per growth, so the budget bounds it.
template <int kWords>
class PathSearchCompact {
public:
    struct Outcome {
        int chosen = PathSearchBranches::kNone;
        int finishedBeforeChosen = 0;
        int copies = 0;
        bool budgetReached = false;
    };

    // `finished`, when set, is given every finished branch created up to the chosen one, and
    // `lengths` (with it) the length of each one's walk.
    Outcome Run(const PathSearchGraph& graph, int start, int destination, int budget, PathSearchBranches& records,
                std::vector<int>* finished, std::vector<int>* lengths);

private:
    // A node's open links in the search's order, and where each one's bit sits in a visited set.
    struct Neighbours {
        std::array<int, kSocketSideCount> to{};
        std::array<std::uint8_t, kSocketSideCount> word{};
        std::array<std::uint8_t, kSocketSideCount> shift{};
        std::uint8_t all = 0;  // a bit per link that exists
    };
    using Bits = std::array<std::uint64_t, kWords>;
    struct Entry {
        int set;  // the parent's visited set, in the set store
        int branch;
        int node;
        std::uint8_t steps;  // a bit per link still open to this branch
        // Finished branches stand right after this one.
        std::uint8_t finishedAfter;
    };

    struct Room {
        PathSearchBranches::Record* record = nullptr;
        Entry* pass = nullptr;
        Entry* kept = nullptr;
        int* finished = nullptr;
        int* finishedLength = nullptr;
        Bits* sets = nullptr;
    };
    static constexpr int kGrowthsAhead = 256;

    static unsigned Unvisited(const Neighbours& of, const Bits& visited) {
        unsigned mask = 0;
        for (int k = 0; k < kSocketSideCount; ++k) {
            const std::uint64_t word = kWords == 1 ? visited[0] : visited[of.word[k]];
            mask |= static_cast<unsigned>((~word >> of.shift[k]) & 1u) << k;
        }
        return mask & of.all;
    }
    void BuildNeighbours(const PathSearchGraph& graph);
    // Room in every list for kGrowthsAhead more growths.
    Room MakeRoom(PathSearchBranches& records, int passList, std::size_t recordCount, std::size_t passCount,
                  std::size_t keptCount, std::size_t finishedCount, std::size_t setCount);

    std::vector<Neighbours> neighbours_;
    std::array<std::vector<Entry>, 2> lists_;  // the current pass and what it keeps, by turns
    std::vector<int> finished_;
    std::vector<int> finishedLengths_;
    std::vector<Bits> sets_;
};

extern template class PathSearchCompact<1>;
extern template class PathSearchCompact<2>;
extern template class PathSearchCompact<4>;
