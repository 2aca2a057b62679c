#include "board/path_search_compact.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/core/worker_team.h"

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

template <int kWords>
typename PathSearchCompact<kWords>::Room PathSearchCompact<kWords>::MakeRoom(int passList, std::size_t passCount,
                                                                            std::size_t keptCount,
                                                                            std::size_t finishedCount,
                                                                            std::size_t growthCount,
                                                                            std::size_t growthsAhead) {
    // Each growth adds one set and link, at most kSocketSideCount pass entries and finished
    // branches, and keeps at most one entry.
    const std::size_t copiesAhead = growthsAhead * kSocketSideCount;
    const auto room = [](auto& items, std::size_t needed) {
        if (needed > items.size()) items.resize(std::max(needed, items.size() * 2));
        return items.data();
    };
    Room made;
    made.pass = room(lists_[passList], passCount + copiesAhead);
    made.kept = room(lists_[1 - passList], keptCount + growthsAhead);
    made.finished = room(finished_, finishedCount + copiesAhead);
    made.sets = room(sets_, growthCount + growthsAhead + 1);  // and the empty set's
    made.links = room(links_, growthCount + growthsAhead + 1);
    return made;
}

// Inlined into the loops, so the counts they share stay in registers.
template <int kWords>
template <bool kWindowed>
[[gnu::always_inline]] inline bool PathSearchCompact<kWords>::Grow(const Tables& tables, Growing& into,
                                                                   const Branch entry, const std::int32_t growth,
                                                                   const int allowed) {
    // The walk up to this branch, which its copies share.
    Bits visited;
    const Bits& parentSet = tables.sets[entry.parent];
    const Bits& self = tables.selfSets[entry.node];
    for (int w = 0; w < kWords; ++w) visited[w] = parentSet[w] | self[w];
    Bits& stored = tables.sets[growth];
    stored = visited;
    tables.links[growth] = {kNobody, entry.parent, entry.node};
    const Neighbours& of = tables.neighbours[entry.node];
    // An entry may take every open step its parent's walk had not visited (its own node is
    // no neighbour). The parent's set was written long ago, so it is read at once.
    const LinkTests tests =
        TestLinks<kWindowed>(of, tables.windows, entry.node, tables.neighbourSets, parentSet, visited);
    const unsigned steps = tests.steps;
    // Most growths make only copies that can grow, within the budget. Those take no branch
    // that depends on the walk, which the processor could not foresee: every link is
    // tested and written, and the list moves past the steps taken.
    if (allowed >= kSocketSideCount) {
        if ((steps & tests.finished) == 0) [[likely]] {
            std::size_t appended = into.passCount;
#pragma GCC unroll 4
            for (int k = 0; k < kSocketSideCount; ++k) {
                into.pass[appended] = std::bit_cast<Branch>(Packed(growth, of.tag[k]));
                appended += (steps >> k) & 1u;
            }
            into.copies += static_cast<int>(appended - into.passCount);
            into.passCount = appended;
            return true;
        }
    }
    // Else step by step, as the order of finished copies and the budget need.
    const int destinationWord = tables.destination >> 6;
    const std::uint64_t destinationBit = std::uint64_t{1} << (tables.destination & 63);
    int count = 0;
    for (unsigned left = steps; left != 0; left &= left - 1) {
        if (count == allowed) {
            into.copies += count;
            into.budgetReached = true;
            return false;
        }
        const unsigned node = of.to[std::countr_zero(left)];
        if (!AllVisited(tables.neighbourSets[node], stored)) {
            Put(into.pass + into.passCount++, growth, node);
        } else {
            Branch& finished = into.finished[into.finishedCount++];
            Put(&finished, growth, node);
            finished.length = static_cast<std::uint16_t>(NodesIn(stored) + 1);
            if ((stored[destinationWord] & destinationBit) != 0 || node == static_cast<unsigned>(tables.destination)) {
                into.chosen = true;
                into.copies += count + 1;
                return false;
            }
            ++into.finishedBeforeChosen;
            if (into.passCount > 0)
                into.pass[into.passCount - 1].finishedAfter = 1;
            else
                into.finishedFirst = true;
        }
        ++count;
    }
    into.copies += count;
    return true;
}

// A pass reads the list front to back; a branch that grows leaves it, its copies go to the end,
// and the entry that slides into its place waits for the next pass. Finished branches are no
// entries: they never move again, so all the list needs of them is whether some stand right
// after a growing branch, where they take that wait instead.
// Everything the loop touches lives in locals: the compiler keeps them in registers, which it
// cannot do for members written through pointers.
template <int kWords>
typename PathSearchCompact<kWords>::Outcome PathSearchCompact<kWords>::Run(const PathSearchGraph& graph, int start,
                                                                           int destination, int budget,
                                                                           const Sharing& sharing) {
    BuildNeighbours(graph);
    // A set of one word is read whole anyway.
    const bool windowed = kWords > 1 && BuildWindows(graph);
    if (sharing.team != nullptr && sharing.team->threads() > 1)
        return windowed ? RunWith<true, true>(start, destination, budget, sharing)
                        : RunWith<false, true>(start, destination, budget, sharing);
    return windowed ? RunWith<true, false>(start, destination, budget, sharing)
                    : RunWith<false, false>(start, destination, budget, sharing);
}

template <int kWords>
template <bool kWindowed, bool kShared>
typename PathSearchCompact<kWords>::Outcome PathSearchCompact<kWords>::RunWith(int start, int destination, int budget,
                                                                               const Sharing& sharing) {
    Tables tables{windows_.data(), neighbours_.data(), neighbourSets_.data(), selfSets_.data(), nullptr, nullptr,
                  destination};
    Growing grown;
    Branch* kept = nullptr;
    std::size_t keptCount = 0;
    std::size_t growthCount = 0;
    int passList = 0;
    // Room is made for many growths at once, so a growth checks it with one comparison; a new
    // pass looks again, as the lists have changed roles.
    std::size_t growthsLeft = 0;
    const auto makeRoom = [&]() __attribute__((always_inline)) {
        const Room room =
            MakeRoom(passList, grown.passCount, keptCount, grown.finishedCount, growthCount, kGrowthsAhead);
        grown.pass = room.pass;
        kept = room.kept;
        grown.finished = room.finished;
        tables.sets = room.sets;
        tables.links = room.links;
        growthsLeft = kGrowthsAhead;
    };
    const auto finish = [&]() __attribute__((always_inline)) {
        finishedCount_ = grown.finishedCount;
        Outcome out;
        out.chosen = grown.chosen;
        out.finishedBeforeChosen = grown.finishedBeforeChosen;
        out.copies = grown.copies;
        out.budgetReached = grown.budgetReached;
        return out;
    };
    const auto grow = [&](std::size_t at) __attribute__((always_inline)) {
        if (growthsLeft == 0) makeRoom();
        --growthsLeft;
        const auto growth = static_cast<std::int32_t>(growthCount++);
        return Grow<kWindowed>(tables, grown, grown.pass[at], growth, budget - grown.copies);
    };
    const std::size_t roundWindow = 2 * RoundGrowths(sharing).part + 2;
    const std::size_t roundCopies = RoundGrowths(sharing).round * kSocketSideCount;

    makeRoom();
    tables.sets[growthCount] = Bits{};
    tables.links[growthCount] = {kNobody, kNoGrowth, -1};
    ++growthCount;
    const Branch root{kNoGrowth, static_cast<std::uint8_t>(start), 0, 1};
    Bits rootVisited{};
    rootVisited[start >> 6] = std::uint64_t{1} << (start & 63);
    if (Unvisited(tables.neighbours[start], rootVisited) == 0) {
        grown.finished[grown.finishedCount++] = root;
        if (start == destination)
            grown.chosen = true;
        else
            ++grown.finishedBeforeChosen;
        return finish();
    }
    grown.pass[grown.passCount++] = root;
    // The root grows once before the first pass, and skips nothing.
    if (!grow(0)) return finish();
    std::size_t cursor = 1;
    for (;;) {
        if (cursor >= grown.passCount) {
            if (keptCount == 0) return finish();
            passList = 1 - passList;
            std::swap(grown.pass, kept);
            growthsLeft = 0;
            grown.passCount = keptCount;
            keptCount = 0;
            cursor = 0;
        }
        // A long stretch of the pass ahead, within the budget, is shared out. The loop's state
        // goes to the round and back as a copy, so the loop keeps it in registers.
        if (kShared && grown.passCount >= cursor + roundWindow &&
            static_cast<std::size_t>(budget - grown.copies) >= roundCopies) {
            Round round{tables, grown, kept, keptCount, growthCount, passList, cursor};
            const bool goOn = ShareRound<kWindowed>(round, sharing);
            tables = round.tables;
            grown = round.grown;
            kept = round.kept;
            keptCount = round.keptCount;
            growthCount = round.growthCount;
            cursor = round.cursor;
            growthsLeft = 0;
            if (!goOn) return finish();
            continue;
        }
        if (!grow(cursor)) return finish();
        // The entry leaves; finished branches after it now follow the one before it.
        const bool finishedTakeTheWait = grown.pass[cursor].finishedAfter != 0;
        if (finishedTakeTheWait && keptCount > 0) kept[keptCount - 1].finishedAfter = 1;
        ++cursor;
        if (!finishedTakeTheWait && cursor < grown.passCount) kept[keptCount++] = grown.pass[cursor++];
    }
}

template <int kWords>
typename PathSearchCompact<kWords>::RoundSize PathSearchCompact<kWords>::RoundGrowths(const Sharing& sharing) {
    const auto part = static_cast<std::size_t>(std::max(sharing.partGrowths, 1));
    return {std::max(static_cast<std::size_t>(std::max(sharing.roundGrowths, 1)), part), part};
}

// A growth marks only the last entry of the list, so every entry but the last two is sure of its
// mark, and which of them grow and which wait is known before any grows: this thread finds
// where each part's entries begin and where it keeps those that wait, and the parts do the rest.
template <int kWords>
template <bool kWindowed>
bool PathSearchCompact<kWords>::ShareRound(Round& round, const Sharing& sharing) {
    const auto [roundGrowths, partGrowths] = RoundGrowths(sharing);
    Growing& grown = round.grown;
    const Room room = MakeRoom(round.passList, grown.passCount, round.keptCount, grown.finishedCount,
                               round.growthCount, roundGrowths);
    grown.pass = room.pass;
    grown.finished = room.finished;
    round.kept = room.kept;
    round.tables.sets = room.sets;
    round.tables.links = room.links;

    // Where the parts begin, as the loop would step through the pass.
    const std::size_t end = grown.passCount - 2;
    std::size_t& cursor = round.cursor;
    std::size_t& keptCount = round.keptCount;
    keptMarks_.clear();
    std::size_t partCount = 0;
    for (std::size_t growths = 0; cursor < end && growths < roundGrowths;) {
        if (parts_.size() == partCount) parts_.emplace_back();
        Part& part = parts_[partCount++];
        part.position = cursor;
        part.kept = keptCount;
        const std::size_t first = growths;
        for (const std::size_t last = std::min(roundGrowths, growths + partGrowths); cursor < end && growths < last;
             ++growths) {
            if (grown.pass[cursor].finishedAfter != 0) [[unlikely]] {
                // The kept entry before is marked once the parts have kept it.
                if (keptCount > 0) keptMarks_.push_back(keptCount - 1);
                ++cursor;
            } else {
                ++keptCount;
                cursor += 2;
            }
        }
        part.growths = growths - first;
    }

    const Tables& tables = round.tables;
    const Branch* const pass = grown.pass;
    Branch* const kept = round.kept;
    const auto firstGrowth = static_cast<std::int32_t>(round.growthCount);
    auto growPart = [&](int p) {
        Part& part = parts_[static_cast<std::size_t>(p)];
        part.pass.resize(partGrowths * kSocketSideCount);
        part.finished.resize(partGrowths * kSocketSideCount);
        // Locals, which stay in registers where the part's own fields could not.
        const Tables shared = tables;
        Growing into{part.pass.data(), 0, part.finished.data(), 0};
        Branch* const keptAt = kept + part.kept;
        const auto growth = firstGrowth + static_cast<std::int32_t>(static_cast<std::size_t>(p) * partGrowths);
        const std::size_t growths = part.growths;
        std::size_t at = part.position;
        std::size_t keeps = 0;
        std::size_t i = 0;
        while (i < growths) {
            const Branch entry = pass[at];
            // Another thread wrote the sets of these parents: they are fetched a few growths ahead.
            if (at + kFetchAhead < end) __builtin_prefetch(&shared.sets[pass[at + kFetchAhead].parent]);
            // The round keeps within the budget, so no growth of it can reach it.
            if (!Grow<kWindowed>(shared, into, entry, growth + static_cast<std::int32_t>(i++), kSocketSideCount))
                break;
            if (entry.finishedAfter != 0) [[unlikely]] {
                ++at;
            } else {
                keptAt[keeps++] = pass[at + 1];
                at += 2;
            }
        }
        part.growths = i;
        part.grown = into;
    };
    sharing.team->Run(static_cast<int>(partCount), growPart);

    for (const std::size_t k : keptMarks_) kept[k].finishedAfter = 1;
    // The parts' lists join in order, as one thread would have made them.
    for (std::size_t p = 0; p < partCount; ++p) {
        const Part& part = parts_[p];
        if (part.grown.finishedFirst) grown.pass[grown.passCount - 1].finishedAfter = 1;
        std::copy_n(part.pass.data(), part.grown.passCount, grown.pass + grown.passCount);
        grown.passCount += part.grown.passCount;
        std::copy_n(part.finished.data(), part.grown.finishedCount, grown.finished + grown.finishedCount);
        grown.finishedCount += part.grown.finishedCount;
        grown.copies += part.grown.copies;
        grown.finishedBeforeChosen += part.grown.finishedBeforeChosen;
        round.growthCount += part.growths;
        if (part.grown.chosen) {
            grown.chosen = true;
            return false;
        }
    }
    return true;
}

template class PathSearchCompact<1>;
template class PathSearchCompact<2>;
template class PathSearchCompact<4>;
