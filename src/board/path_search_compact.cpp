#include "board/path_search_compact.h"

#include <algorithm>
#include <bit>
#include <utility>

template <int kWords>
void PathSearchCompact<kWords>::BuildNeighbours(const PathSearchGraph& graph) {
    neighbours_.assign(graph.NodeCount(), Neighbours{});
    for (int node = 0; node < graph.NodeCount(); ++node) {
        Neighbours& of = neighbours_[node];
        int count = 0;
        for (int s = 0; s < kSocketSideCount; ++s) {
            const int next = graph.links[node][s];
            if (next == node || !graph.Contains(next) || !graph.open[next]) continue;
            of.to[count] = next;
            of.word[count] = static_cast<std::uint8_t>(next >> 6);
            of.shift[count] = static_cast<std::uint8_t>(next & 63);
            of.all |= static_cast<std::uint8_t>(1u << count);
            ++count;
        }
    }
}

template <int kWords>
typename PathSearchCompact<kWords>::Room PathSearchCompact<kWords>::MakeRoom(PathSearchBranches& records,
                                                                            int passList, std::size_t recordCount,
                                                                            std::size_t passCount,
                                                                            std::size_t keptCount,
                                                                            std::size_t finishedCount,
                                                                            std::size_t setCount) {
    // Each growth adds at most kSocketSideCount records, pass entries and finished branches, and
    // keeps at most one entry.
    constexpr std::size_t kCopiesAhead = std::size_t{kGrowthsAhead} * kSocketSideCount;
    const auto room = [](auto& items, std::size_t needed) {
        if (needed > items.size()) items.resize(std::max(needed, items.size() * 2));
        return items.data();
    };
    Room made;
    made.record = records.RecordRoom(recordCount + kCopiesAhead);
    made.pass = room(lists_[passList], passCount + kCopiesAhead);
    made.kept = room(lists_[1 - passList], keptCount + kGrowthsAhead);
    made.finished = room(finished_, finishedCount + kCopiesAhead);
    made.finishedLength = room(finishedLengths_, finishedCount + kCopiesAhead);
    made.sets = room(sets_, setCount + kGrowthsAhead + 1);  // and the root's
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
                                                                           int destination, int budget,
                                                                           PathSearchBranches& records,
                                                                           std::vector<int>* finished,
                                                                           std::vector<int>* lengths) {
    Outcome out;
    BuildNeighbours(graph);
    records.Reset(graph.NodeCount(), kWords);
    const Neighbours* const neighbours = neighbours_.data();
    const int destinationWord = destination >> 6;
    const std::uint64_t destinationBit = std::uint64_t{1} << (destination & 63);

    std::size_t recordCount = 0;
    std::size_t passCount = 0;
    std::size_t keptCount = 0;
    std::size_t finishedCount = 0;
    std::size_t setCount = 0;
    int passList = 0;
    // Room is made for many growths at once, so a growth checks it with one comparison; a new
    // pass looks again, as the lists have changed roles.
    int growthsLeft = 0;
    Room room;
    const auto ensureRoom = [&] {
        if (growthsLeft > 0) return;
        room = MakeRoom(records, passList, recordCount, passCount, keptCount, finishedCount, setCount);
        growthsLeft = kGrowthsAhead;
    };

    int copies = 0;
    // Grows the branch at `at` by every step it may take, front, right, left, back. False when
    // the search is over. The budget counts copies; only the end of a growth adds its count.
    const auto grow = [&](std::size_t at) {
        ensureRoom();
        --growthsLeft;
        const Entry entry = room.pass[at];
        const Neighbours& of = neighbours[entry.node];
        // The set the copies share: the parent's and this branch's node.
        Bits visited = room.sets[entry.set];
        visited[entry.node >> 6] |= std::uint64_t{1} << (entry.node & 63);
        const int set = static_cast<int>(setCount);
        room.sets[setCount++] = visited;
        const bool throughDestination = (visited[destinationWord] & destinationBit) != 0;
        const int allowed = budget - copies;
        int count = 0;
        for (unsigned left = entry.steps; left != 0; left &= left - 1) {
            if (count == allowed) {
                copies = budget;
                out.budgetReached = true;
                return false;
            }
            const int k = std::countr_zero(left);
            const int node = of.to[k];
            const int branch = static_cast<int>(recordCount);
            room.record[recordCount++] = {entry.branch, node};
            const unsigned steps = Unvisited(neighbours[node], visited);
            if (steps != 0) {
                Entry& copy = room.pass[passCount++];
                copy.set = set;
                copy.branch = branch;
                copy.node = node;
                copy.steps = static_cast<std::uint8_t>(steps);
                copy.finishedAfter = 0;
            } else {
                // The shared set holds the walk up to the grown branch, so it counts the walk.
                int length = 1;
                for (const std::uint64_t word : visited) length += std::popcount(word);
                room.finishedLength[finishedCount] = length;
                room.finished[finishedCount++] = branch;
                if (throughDestination || node == destination) {
                    out.chosen = branch;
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
    const auto finish = [&] {
        records.SetRecordCount(recordCount);
        if (finished) finished->assign(room.finished, room.finished + finishedCount);
        if (finished && lengths) lengths->assign(room.finishedLength, room.finishedLength + finishedCount);
        out.copies = copies;
        return out;
    };

    ensureRoom();
    room.record[recordCount++] = {PathSearchBranches::kNone, start};
    room.sets[setCount++] = Bits{};
    Bits rootVisited{};
    rootVisited[start >> 6] = std::uint64_t{1} << (start & 63);
    Entry root{};
    root.set = 0;
    root.branch = 0;
    root.node = start;
    root.steps = static_cast<std::uint8_t>(Unvisited(neighbours[start], rootVisited));
    if (root.steps == 0) {
        room.finishedLength[finishedCount] = 1;
        room.finished[finishedCount++] = 0;
        if (start == destination)
            out.chosen = 0;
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

template class PathSearchCompact<1>;
template class PathSearchCompact<2>;
template class PathSearchCompact<4>;
