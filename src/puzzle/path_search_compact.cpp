#include "puzzle/path_search_compact.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {
// Two words in a vector register; the compiler picks the instructions of the target.
using WordPair = std::uint64_t __attribute__((vector_size(16)));

WordPair PairAt(const std::uint64_t* words) {
    WordPair pair;
    std::memcpy(&pair, words, sizeof pair);
    return pair;
}

// Counted by halves, quarters and so on: std::popcount is a library call on processors the
// build does not assume to count bits, and this runs once per finished walk.
int BitCount(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

template <std::size_t kWords>
int NodesIn(const std::array<std::uint64_t, kWords>& set) {
    int count = 0;
    for (const std::uint64_t word : set) count += BitCount(word);
    return count;
}
}  // namespace

template <int kWords>
[[gnu::always_inline]] inline unsigned PathSearchCompact<kWords>::FinishedLinks(const Neighbours& of, const Bits* neighbourSets,
                                                  const Bits& visited) {
    if constexpr (kWords == 1) {
        unsigned links = 0;
#pragma GCC unroll 4
        for (int k = 0; k < kSocketSideCount; ++k)
            links |= static_cast<unsigned>(AllVisited(neighbourSets[of.to[k]], visited)) << k;
        return links;
    } else {
        constexpr int kPairs = kWords / 2;
        std::array<WordPair, kPairs> unvisited;
        for (int p = 0; p < kPairs; ++p) unvisited[p] = ~PairAt(visited.data() + 2 * p);
        // Each link's open neighbours, still in two halves.
        std::array<WordPair, kSocketSideCount> open;
#pragma GCC unroll 4
        for (int k = 0; k < kSocketSideCount; ++k) {
            const Bits& neighbourSet = neighbourSets[of.to[k]];
            open[k] = PairAt(neighbourSet.data()) & unvisited[0];
            for (int p = 1; p < kPairs; ++p) open[k] |= PairAt(neighbourSet.data() + 2 * p) & unvisited[p];
        }
        // Links 0 and 1 side by side, then 2 and 3, each lane folded to one word.
        const WordPair first = __builtin_shufflevector(open[0], open[1], 0, 2) |
                               __builtin_shufflevector(open[0], open[1], 1, 3);
        const WordPair second = __builtin_shufflevector(open[2], open[3], 0, 2) |
                                __builtin_shufflevector(open[2], open[3], 1, 3);
        const auto none = first == 0;
        const auto noneAfter = second == 0;
        return static_cast<unsigned>((none[0] & 1) | (none[1] & 2) | (noneAfter[0] & 4) | (noneAfter[1] & 8));
    }
}

template <int kWords>
template <bool kWindowed>
[[gnu::always_inline]] inline typename PathSearchCompact<kWords>::LinkTests PathSearchCompact<kWords>::TestLinks(
    const Neighbours& of, const Window* windows, unsigned node, const Bits* neighbourSets, const Bits& before,
    const Bits& visited) {
    if constexpr (kWindowed) {
        const Window& window = windows[node];  // built only for windowed runs
        // The node itself is no neighbour of its own, and every link's neighbour set leaves it
        // out, so the walk before it is all that is read.
        const std::uint64_t links = WindowOf(before, window.linksAt);
        unsigned steps = 0;
        unsigned finished = 0;
#pragma GCC unroll 4
        for (int k = 0; k < kSocketSideCount; ++k) {
            steps |= static_cast<unsigned>(((links >> window.linkShift[k]) & 1u) == 0) << k;
            const std::uint64_t onward = WindowOf(before, window.onwardAt[k]);
            finished |= static_cast<unsigned>((onward & window.onward[k]) == window.onward[k]) << k;
        }
        return {steps & of.all, finished};
    } else {
        return {Unvisited(of, before), FinishedLinks(of, neighbourSets, visited)};
    }
}

template <int kWords>
bool PathSearchCompact<kWords>::BuildWindows(const PathSearchGraph& graph) {
    windows_.assign(graph.NodeCount(), Window{});
    static constexpr int kLastStart = 8 * kWords - 8;  // a window is read whole from within the set
    // Where a window holding the `count` nodes in `nodes` starts, or -1 when none does.
    const auto windowFor = [](const std::array<int, kSocketSideCount>& nodes, int count) {
        if (count == 0) return 0;
        const auto [low, high] = std::minmax_element(nodes.begin(), nodes.begin() + count);
        const int at = std::min(*low / 8, kLastStart);
        return *high - 8 * at < 64 ? at : -1;
    };
    for (int node = 0; node < graph.NodeCount(); ++node) {
        const Neighbours& of = neighbours_[node];
        Window& window = windows_[node];
        const int links = std::countr_one(of.all);  // the links fill `to` from its start
        const std::array<int, kSocketSideCount> to{of.to[0], of.to[1], of.to[2], of.to[3]};
        const int linksAt = windowFor(to, links);
        if (linksAt < 0) return false;
        window.linksAt = static_cast<std::uint8_t>(linksAt);
        for (int k = 0; k < links; ++k) {
            const Neighbours& next = neighbours_[of.to[k]];
            window.linkShift[k] = static_cast<std::uint8_t>(of.to[k] - 8 * linksAt);
            std::array<int, kSocketSideCount> onward{};
            int onwardCount = 0;
            for (int j = 0; j < std::countr_one(next.all); ++j)
                if (next.to[j] != node) onward[onwardCount++] = next.to[j];
            const int onwardAt = windowFor(onward, onwardCount);
            if (onwardAt < 0) return false;
            window.onwardAt[k] = static_cast<std::uint8_t>(onwardAt);
            for (int j = 0; j < onwardCount; ++j) window.onward[k] |= std::uint64_t{1} << (onward[j] - 8 * onwardAt);
        }
    }
    return true;
}

template <int kWords>
void PathSearchCompact<kWords>::BuildNeighbours(const PathSearchGraph& graph) {
    neighbours_.assign(graph.NodeCount(), Neighbours{});
    neighbourSets_.assign(graph.NodeCount(), Bits{});
    selfSets_.assign(graph.NodeCount(), Bits{});
    for (int node = 0; node < graph.NodeCount(); ++node) {
        Neighbours& of = neighbours_[node];
        selfSets_[node][node >> 6] = std::uint64_t{1} << (node & 63);
        int count = 0;
        for (int s = 0; s < kSocketSideCount; ++s) {
            const int next = graph.links[node][s];
            if (next == node || !graph.Contains(next) || !graph.open[next]) continue;
            of.to[count] = static_cast<std::uint8_t>(next);
            of.word[count] = static_cast<std::uint8_t>(next >> 6);
            of.bit[count] = std::uint64_t{1} << (next & 63);
            of.tag[count] = std::uint64_t{static_cast<std::uint32_t>(next)} << 32;
            of.all |= static_cast<std::uint8_t>(1u << count);
            neighbourSets_[node][next >> 6] |= std::uint64_t{1} << (next & 63);
            ++count;
        }
    }
}

namespace {
constexpr std::size_t kWarmBytes = 64 * 1024;
}

template <int kWords>
std::size_t PathSearchCompact<kWords>::MostFor(int budget) {
    return static_cast<std::size_t>(std::max(budget, 0)) + 2 + std::size_t{kGrowthsAhead} * kSocketSideCount;
}

template <int kWords>
void PathSearchCompact<kWords>::Reserve(int nodes, int budget) {
    const std::size_t most = MostFor(budget);
    const auto reserve = [most](auto& items) {
        if (items.size() < most) items.resize(most);
    };
    reserve(lists_[0]);
    reserve(lists_[1]);
    reserve(finished_);
    reserve(sets_);
    reserve(links_);
    // Writing the stores whole pushed their beginnings, where every search starts, out of the
    // caches; they are written again so a small first search finds them there.
    const auto rewarm = [](auto& items) {
        const std::size_t count = std::min(items.size(), kWarmBytes / sizeof(items[0]));
        std::fill_n(items.begin(), count, typename std::decay_t<decltype(items)>::value_type{});
    };
    rewarm(lists_[0]);
    rewarm(lists_[1]);
    rewarm(finished_);
    rewarm(sets_);
    rewarm(links_);
    const auto count = static_cast<std::size_t>(std::max(nodes, 0));
    neighbours_.reserve(count);
    neighbourSets_.reserve(count);
    selfSets_.reserve(count);
    windows_.reserve(count);
}

template <int kWords>
void PathSearchCompact<kWords>::GiveBack(int budget) {
    const std::size_t most = MostFor(budget);
    const auto trim = [most](auto& items) {
        if (items.capacity() <= most) return;
        items.resize(std::min(items.size(), most));
        items.shrink_to_fit();
    };
    trim(lists_[0]);
    trim(lists_[1]);
    trim(finished_);
    trim(sets_);
    trim(links_);
    trim(climbs_);
    trim(climbing_);
}

template <int kWords>
typename PathSearchCompact<kWords>::Room PathSearchCompact<kWords>::MakeRoom(int passList, std::size_t passCount,
                                                                            std::size_t keptCount,
                                                                            std::size_t finishedCount,
                                                                            std::size_t growthCount, int budget) {
    // Each growth adds one set and link, at most kSocketSideCount pass entries and finished
    // branches, and keeps at most one entry.
    constexpr std::size_t kCopiesAhead = std::size_t{kGrowthsAhead} * kSocketSideCount;
    // No store holds more than a budget's worth of branches, so growing by doubling stops there.
    const std::size_t most = MostFor(budget);
    const auto room = [most](auto& items, std::size_t needed) {
        if (needed > items.size()) items.resize(std::max(needed, std::min(items.size() * 2, most)));
        return items.data();
    };
    Room made;
    made.pass = room(lists_[passList], passCount + kCopiesAhead);
    made.kept = room(lists_[1 - passList], keptCount + kGrowthsAhead);
    made.finished = room(finished_, finishedCount + kCopiesAhead);
    made.sets = room(sets_, growthCount + kGrowthsAhead + 1);  // and the empty set's
    made.links = room(links_, growthCount + kGrowthsAhead + 1);
    return made;
}

// A pass reads the list front to back; a branch that grows leaves it, its copies go to the end,
// and the entry that slides into its place waits for the next pass. Finished branches are no
// entries: they never move again, so all the list needs of them is whether some stand right
// after a growing branch, where they take that wait instead.
// Everything the loop touches lives in locals: the compiler keeps them in registers, which it
// cannot do for members written through pointers.
template <int kWords>
typename PathSearchCompact<kWords>::Outcome PathSearchCompact<kWords>::Run(const PathSearchGraph& graph, int start,
                                                                           int destination, int budget) {
    BuildNeighbours(graph);
    // A set of one word is read whole anyway.
    if (kWords > 1 && BuildWindows(graph)) return RunWith<true>(start, destination, budget);
    return RunWith<false>(start, destination, budget);
}

template <int kWords>
template <bool kWindowed>
typename PathSearchCompact<kWords>::Outcome PathSearchCompact<kWords>::RunWith(int start, int destination, int budget) {
    Outcome out;
    const Window* const windows = windows_.data();
    const Neighbours* const neighbours = neighbours_.data();
    const Bits* const neighbourSets = neighbourSets_.data();
    const Bits* const selfSets = selfSets_.data();
    const int destinationWord = destination >> 6;
    const std::uint64_t destinationBit = std::uint64_t{1} << (destination & 63);

    std::size_t passCount = 0;
    std::size_t keptCount = 0;
    std::size_t finishedCount = 0;
    std::size_t growthCount = 0;
    int passList = 0;
    // Room is made for many growths at once, so a growth checks it with one comparison; a new
    // pass looks again, as the lists have changed roles.
    int growthsLeft = 0;
    Room room;
    const auto ensureRoom = [&]() __attribute__((always_inline)) {
        if (growthsLeft > 0) return;
        room = MakeRoom(passList, passCount, keptCount, finishedCount, growthCount, budget);
        growthsLeft = kGrowthsAhead;
    };
    int copies = 0;
    const auto finish = [&] {
        finishedCount_ = finishedCount;
        out.copies = copies;
        return out;
    };
    // Grows the branch at `at` by every step it may take, front, right, left, back. False when
    // the search is over. The budget counts copies; only the end of a growth adds its count.
    // Inlined, so the counts it shares with the loop stay in registers.
    const auto grow = [&](std::size_t at) __attribute__((always_inline)) {
        ensureRoom();
        --growthsLeft;
        const Branch entry = room.pass[at];
        // The walk up to this branch, which its copies share.
        Bits visited;
        const Bits& parentSet = room.sets[entry.parent];
        const Bits& self = selfSets[entry.node];
        for (int w = 0; w < kWords; ++w) visited[w] = parentSet[w] | self[w];
        const auto growth = static_cast<std::int32_t>(growthCount);
        Bits& stored = room.sets[growthCount];
        stored = visited;
        room.links[growthCount] = {kNobody, entry.parent, entry.node};
        ++growthCount;
        const Neighbours& of = neighbours[entry.node];
        const int allowed = budget - copies;
        // An entry may take every open step its parent's walk had not visited (its own node is
        // no neighbour). The parent's set was written long ago, so it is read at once.
        const LinkTests tests = TestLinks<kWindowed>(of, windows, entry.node, neighbourSets, parentSet, visited);
        const unsigned steps = tests.steps;
        // Most growths make only copies that can grow, within the budget. Those take no branch
        // that depends on the walk, which the processor could not foresee: every link is
        // tested and written, and the pass moves past the steps taken.
        if (allowed >= kSocketSideCount) {
            if ((steps & tests.finished) == 0) [[likely]] {
                std::size_t appended = passCount;
#pragma GCC unroll 4
                for (int k = 0; k < kSocketSideCount; ++k) {
                    room.pass[appended] = std::bit_cast<Branch>(Packed(growth, of.tag[k]));
                    appended += (steps >> k) & 1u;
                }
                copies += static_cast<int>(appended - passCount);
                passCount = appended;
                return true;
            }
        }
        // Else step by step, as the order of finished copies and the budget need.
        int count = 0;
        for (unsigned left = steps; left != 0; left &= left - 1) {
            if (count == allowed) {
                copies = budget;
                out.budgetReached = true;
                return false;
            }
            const unsigned node = of.to[std::countr_zero(left)];
            if (!AllVisited(neighbourSets[node], stored)) {
                Put(room.pass + passCount++, growth, node);
            } else {
                Branch& finished = room.finished[finishedCount++];
                Put(&finished, growth, node);
                finished.length = static_cast<std::uint16_t>(NodesIn(stored) + 1);
                if ((stored[destinationWord] & destinationBit) != 0 || node == static_cast<unsigned>(destination)) {
                    out.chosen = true;
                    copies += count + 1;
                    return false;
                }
                ++out.finishedBeforeChosen;
                // The branch being grown is in the pass, so there is always a last entry.
                room.pass[passCount - 1].finishedAfter = 1;
            }
            ++count;
        }
        copies += count;
        return true;
    };

    ensureRoom();
    room.sets[growthCount] = Bits{};
    room.links[growthCount] = {kNobody, kNoGrowth, -1};
    ++growthCount;
    const Branch root{kNoGrowth, static_cast<std::uint8_t>(start), 0, 1};
    Bits rootVisited{};
    rootVisited[start >> 6] = std::uint64_t{1} << (start & 63);
    if (Unvisited(neighbours[start], rootVisited) == 0) {
        room.finished[finishedCount++] = root;
        if (start == destination)
            out.chosen = true;
        else
            ++out.finishedBeforeChosen;
        return finish();
    }
    room.pass[passCount++] = root;
    // The root grows once before the first pass, and skips nothing.
    if (!grow(0)) return finish();
    std::size_t cursor = 1;
    for (;;) {
        if (cursor >= passCount) {
            if (keptCount == 0) return finish();
            passList = 1 - passList;
            std::swap(room.pass, room.kept);
            growthsLeft = 0;
            passCount = keptCount;
            keptCount = 0;
            cursor = 0;
        }
        if (!grow(cursor)) return finish();
        // The entry leaves; finished branches after it now follow the one before it.
        const bool finishedTakeTheWait = room.pass[cursor].finishedAfter != 0;
        if (finishedTakeTheWait && keptCount > 0) room.kept[keptCount - 1].finishedAfter = 1;
        ++cursor;
        if (!finishedTakeTheWait && cursor < passCount) room.kept[keptCount++] = room.pass[cursor++];
    }
}

template <int kWords>
std::size_t PathSearchCompact<kWords>::MemoryBytes() const {
    const auto bytes = [](const auto& items) { return items.capacity() * sizeof(items[0]); };
    return bytes(neighbours_) + bytes(neighbourSets_) + bytes(selfSets_) + bytes(windows_) + bytes(lists_[0]) +
           bytes(lists_[1]) + bytes(finished_) + bytes(sets_) + bytes(links_) + bytes(climbs_) + bytes(climbing_);
}

template class PathSearchCompact<1>;
template class PathSearchCompact<2>;
template class PathSearchCompact<4>;
