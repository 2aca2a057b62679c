#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "puzzle/path_search_graph.h"

// The compact search's growth loop for graphs whose visited sets fit in kWords words (1, 2 or 4:
// grids up to 256 nodes). It grows walks in the order of the whole enumeration and stops at the
// first finished walk through the destination.
// - A growth is written once, to stores that are only appended to: the grown branch's visited set
//   (its walk so far) and a link to its parent's growth, so the walks share their beginnings.
// - A branch in the list is only its parent's growth and its node; the copies of a growth name it.
// - A finished branch never grows, so it is only its parent's growth and its node too.
// The list entries are 8 bytes and the stores hold one set per growth, so the budget bounds them.
template <int kWords>
class PathSearchCompact {
public:
    static_assert(kWords >= 1 && kWords <= 4, "nodes are numbered in a byte");

    struct Outcome {
        bool chosen = false;  // a finished walk through the destination was created
        int finishedBeforeChosen = 0;
        int copies = 0;
        bool budgetReached = false;
    };

    Outcome Run(const PathSearchGraph& graph, int start, int destination, int budget);
    // After a Run that chose a walk: that walk, uncut, into `walk` (which keeps its memory).
    void ChosenWalk(std::vector<int>& walk) const;
    // Once after a Run that chose a walk: every finished walk up to the chosen one, in order of
    // creation, into `walks` (whose vectors keep their memory). It marks the growths it climbs.
    void FinishedWalks(std::vector<std::vector<int>>& walks);
    std::size_t MemoryBytes() const;
    // Sizes every store for a search of `nodes` nodes at `budget` and writes it once, so that no
    // search up to that budget grows a store or meets a page the system has yet to hand over.
    void Reserve(int nodes, int budget);
    // Hands the system back what the stores hold past a search of `budget`.
    void GiveBack(int budget);

private:
    // Aligned, so a set is read and written in whole vector registers.
    struct alignas(8 * kWords) Bits : std::array<std::uint64_t, kWords> {};
    // A node's open links in the search's order, with what the loop needs of each.
    struct Neighbours {
        std::array<std::uint8_t, kSocketSideCount> to{};
        std::uint8_t all = 0;  // a bit per link that exists
        std::array<std::uint8_t, kSocketSideCount> word{};  // where its bit sits in a visited set
        std::array<std::uint64_t, kSocketSideCount> bit{};
        std::array<std::uint64_t, kSocketSideCount> tag{};  // the node, where a packed Branch holds it
    };
    // A branch waiting in the list, or a finished one.
    struct Branch {
        std::int32_t parent;  // the growth it was copied from
        std::uint8_t node;
        // List entries only: finished branches stand right after this one.
        std::uint8_t finishedAfter;
        // Finished branches only: the length of the walk, counted while its set is at hand.
        std::uint16_t length;
    };
    static_assert(std::endian::native == std::endian::little && sizeof(Branch) == 8,
                  "a Branch is written as one word: parent, then node");
    static std::uint64_t Packed(std::int32_t parent, std::uint64_t tag) {
        return std::uint64_t{static_cast<std::uint32_t>(parent)} | tag;
    }
    static void Put(Branch* at, std::int32_t parent, unsigned node) {
        *at = std::bit_cast<Branch>(Packed(parent, std::uint64_t{node} << 32));
    }
    struct GrowthLink {
        // Reading walks back: the first walk to climb this growth, kNobody before.
        std::int32_t reachedBy;
        std::int32_t parent;  // the growth of the grown branch's parent; kNoGrowth for the root
        std::int32_t node;
    };
    static constexpr std::int32_t kNobody = -1;
    static constexpr std::int32_t kNoGrowth = 0;  // growth 0 holds the empty set and no node
    static constexpr int kGrowthsAhead = 256;

    struct Room {
        Branch* pass = nullptr;
        Branch* kept = nullptr;
        Branch* finished = nullptr;
        Bits* sets = nullptr;
        GrowthLink* links = nullptr;
    };

    // A bit per link, in the search's order, whose node is not in `visited`.
    static unsigned Unvisited(const Neighbours& of, const Bits& visited) {
        unsigned mask = 0;
#pragma GCC unroll 4
        for (int k = 0; k < kSocketSideCount; ++k) {
            const std::uint64_t word = kWords == 1 ? visited[0] : visited[of.word[k]];
            mask |= static_cast<unsigned>((word & of.bit[k]) == 0) << k;
        }
        return mask & of.all;
    }
    // True when every open neighbour, in `neighbourSet`, is in `visited`.
    static bool AllVisited(const Bits& neighbourSet, const Bits& visited) {
        std::uint64_t open = 0;
        for (int w = 0; w < kWords; ++w) open |= neighbourSet[w] & ~visited[w];
        return open == 0;
    }
    // A bit per link whose node has every open neighbour in `visited`, for all four links at
    // once: the words of the four tests are folded together in vector registers.
    static unsigned FinishedLinks(const Neighbours& of, const Bits* neighbourSets, const Bits& visited);
    // In a graph numbered so that every node's links, and each link's own neighbours, lie in a
    // word-sized window of a visited set (a grid numbered row by row), a growth tests each link
    // with one read of the set and one mask.
    struct Window {
        std::uint8_t linksAt = 0;  // the byte of a set where the window of the node's links starts
        std::array<std::uint8_t, kSocketSideCount> linkShift{};  // each link's bit in it
        std::array<std::uint8_t, kSocketSideCount> onwardAt{};  // the same for each link's neighbours
        std::array<std::uint64_t, kSocketSideCount> onward{};  // those neighbours but this node
    };
    static std::uint64_t WindowOf(const Bits& set, unsigned byte) {
        std::uint64_t window;
        std::memcpy(&window, reinterpret_cast<const unsigned char*>(set.data()) + byte, sizeof window);
        return window;
    }
    // Of the links of a node growing from a walk that reached it through `before`: which are
    // steps, and which lead to a node whose every neighbour the walk, with this node, visited.
    struct LinkTests {
        unsigned steps;
        unsigned finished;
    };
    template <bool kWindowed>
    static LinkTests TestLinks(const Neighbours& of, const Window* windows, unsigned node, const Bits* neighbourSets,
                               const Bits& before, const Bits& visited);
    template <bool kWindowed>
    Outcome RunWith(int start, int destination, int budget);
    void BuildNeighbours(const PathSearchGraph& graph);
    // False, leaving `windows_` partly built, when some node's window does not fit.
    bool BuildWindows(const PathSearchGraph& graph);
    // What any store can need at a budget, with the room made ahead.
    static std::size_t MostFor(int budget);
    // Room in every list for kGrowthsAhead more growths.
    Room MakeRoom(int passList, std::size_t passCount, std::size_t keptCount, std::size_t finishedCount,
                  std::size_t growthCount, int budget);
    // The walk of a finished branch, into `walk`: its growths climbed from the end.
    void WalkOf(const Branch& finished, std::vector<int>& walk) const;

    std::vector<Neighbours> neighbours_;
    std::vector<Bits> neighbourSets_;
    std::vector<Bits> selfSets_;  // each node's own bit
    std::vector<Window> windows_;
    std::array<std::vector<Branch>, 2> lists_;  // the current pass and what it keeps, by turns
    std::vector<Branch> finished_;
    std::vector<Bits> sets_;
    std::vector<GrowthLink> links_;
    std::size_t finishedCount_ = 0;  // of the last Run, the chosen one last
    // Reading the walks back: a finished walk climbed up to `position` so far (the growth there
    // next), or stopped where it shares its beginning with another walk.
    struct Climb {
        int* walk;
        std::int32_t growth;
        std::int32_t position;
        std::int32_t sharesWith;
    };
    std::vector<Climb> climbs_;
    std::vector<std::int32_t> climbing_;
};

extern template class PathSearchCompact<1>;
extern template class PathSearchCompact<2>;
extern template class PathSearchCompact<4>;
