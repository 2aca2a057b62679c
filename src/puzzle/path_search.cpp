#include "puzzle/path_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

using Entry = PathSearchBranches::Entry;
constexpr int kNone = PathSearchBranches::kNone;

// The open nodes one step from a node, in the search's order, with the side each lies on and
// where each sits in a visited set.
struct Steps {
    int count = 0;
    std::array<int, kSocketSideCount> to{};
    std::array<SocketSide, kSocketSideCount> side{};
    // Where each step's node sits in a visited set; steps past `count` read word 0 and are masked.
    std::array<std::uint32_t, kSocketSideCount> word{};
    std::array<std::uint64_t, kSocketSideCount> bit{};
    unsigned all = 0;

    // A bit per step whose node is not in `visited`.
    std::uint8_t Unvisited(const std::uint64_t* visited) const {
        const unsigned mask = unsigned((visited[word[0]] & bit[0]) == 0) | unsigned((visited[word[1]] & bit[1]) == 0) << 1 |
                              unsigned((visited[word[2]] & bit[2]) == 0) << 2 | unsigned((visited[word[3]] & bit[3]) == 0) << 3;
        return static_cast<std::uint8_t>(mask & all);
    }
};

std::vector<Steps> OpenStepsOf(const PathSearchGraph& graph) {
    std::vector<Steps> steps(graph.NodeCount());
    for (int node = 0; node < graph.NodeCount(); ++node)
        for (int s = 0; s < kSocketSideCount; ++s) {
            const int next = graph.links[node][s];
            if (next == node || !graph.Contains(next) || !graph.open[next]) continue;
            Steps& of = steps[node];
            of.to[of.count] = next;
            of.side[of.count] = static_cast<SocketSide>(s);
            of.word[of.count] = static_cast<std::uint32_t>(next >> 6);
            of.bit[of.count] = std::uint64_t{1} << (next & 63);
            of.all |= 1u << of.count;
            ++of.count;
        }
    return steps;
}

// The whole enumeration, in the order of its debug lines. A pass reads the list front to back;
// a branch that grows leaves it, its copies go to the end, and the entry that slides into its
// place waits for the next pass. Finished branches stay in the list and are read again every
// pass. It stops only when a pass grows nothing, or at the budget.
class WholeEnumeration {
public:
    WholeEnumeration(const PathSearchGraph& graph, PathSearchBranches& branches, int budget, PathSearchLines* lines)
        : branches_(branches), steps_(OpenStepsOf(graph)), budget_(budget), lines_(lines) {
        branches_.Reset(graph.NodeCount(), budget);
    }

    void Run(int start) {
        Root(start);
        // The root grows once before the first pass, and skips nothing.
        std::size_t cursor = 0;
        if (branches_.PassLength() > 0 && branches_.PassEntry(0).steps != 0) {
            if (!Grow(branches_.PassEntry(0))) return;
            cursor = 1;
        }
        int grown = 0;
        for (;;) {
            if (cursor >= branches_.PassLength()) {
                if (grown == 0) return;
                ++runs_;
                grown = 0;
                branches_.StartNextPass();
                cursor = 0;
            }
            const Entry entry = branches_.PassEntry(cursor);
            if (entry.steps == 0) {
                if (lines_) lines_->FoundBranches(false);
                branches_.Keep(entry);
                ++cursor;
                continue;
            }
            if (!Grow(entry)) return;
            if (lines_) lines_->FoundBranches(true);
            ++grown;
            ++cursor;
            if (cursor < branches_.PassLength()) branches_.Keep(branches_.PassEntry(cursor++));
        }
    }

    int copies() const { return copies_; }
    bool budgetReached() const { return budgetReached_; }
    const std::vector<int>& finished() const { return finished_; }
    int runs() const { return runs_; }

private:
    void Root(int start) {
        branches_.EnsureRoom(1);
        const int branch = branches_.Add(kNone, start);
        const int set = branches_.NewSet();
        branches_.Visit(set, start);
        const std::uint8_t steps = steps_[start].Unvisited(branches_.Set(set));
        if (steps != 0) {
            branches_.Append({branch, start, set, steps});
            return;
        }
        branches_.FreeSet(set);
        Finished(branch, start);
    }

    // Grows the branch of `entry` by every step it may take, front, right, left, back. False at
    // the budget. Each copy that can grow needs the entry's set plus its node; the last of them
    // takes over the entry's set, so a copy waits until the next one shows it is not the last.
    bool Grow(const Entry entry) {
        branches_.EnsureRoom(kSocketSideCount);
        const Steps& steps = steps_[entry.node];
        const std::uint64_t* visited = branches_.Set(entry.set);
        // The budget counts copies; `count` is this growth's, and only the end adds it to the total.
        const int allowed = budget_ - copies_;
        std::size_t waiting = 0;  // position in the pass of the copy waiting for its set, + 1
        int count = 0;
        for (unsigned left = entry.steps; left != 0; left &= left - 1) {
            if (count == allowed) {
                copies_ = budget_;
                budgetReached_ = true;
                return false;
            }
            const int k = std::countr_zero(left);
            const int node = steps.to[k];
            const int branch = branches_.Add(entry.branch, node);
            const std::uint8_t copySteps = steps_[node].Unvisited(visited);
            if (copySteps != 0) {
                if (waiting != 0) GiveSet(waiting - 1, branches_.CopySet(entry.set));
                waiting = branches_.PassLength() + 1;
                branches_.Append({branch, node, kNone, copySteps});
            } else {
                Finished(branch, node);
            }
            if (lines_) lines_->NewBranch(steps.side[k], count);
            ++count;
        }
        copies_ += count;
        if (waiting != 0)
            GiveSet(waiting - 1, entry.set);
        else
            branches_.FreeSet(entry.set);
        return true;
    }

    void GiveSet(std::size_t position, int set) {
        Entry& copy = branches_.PassEntryAt(position);
        copy.set = set;
        branches_.Visit(set, copy.node);
    }

    void Finished(int branch, int node) {
        finished_.push_back(branch);
        branches_.Append({branch, node, kNone, 0});
    }

    PathSearchBranches& branches_;
    const std::vector<Steps> steps_;
    const int budget_;
    PathSearchLines* const lines_;
    std::vector<int> finished_;
    int copies_ = 0;
    int runs_ = 2;  // the first run and the growth of the root
    bool budgetReached_ = false;
};

}  // namespace

PathSearch& PathSearch::ForThisThread() {
    thread_local PathSearch search;
    return search;
}

PathSearchResult PathSearch::Run(const PathSearchGraph& graph, const PathSearchRequest& request) {
    return ForThisThread().Search(graph, request);
}

void PathSearch::Reserve(int nodes, int budget) {
    budget = Bounded(budget);
    keptBudget_ = std::max(keptBudget_, budget);
    if (nodes <= 64)
        compact1_.Reserve(nodes, budget);
    else if (nodes <= 128)
        compact2_.Reserve(nodes, budget);
    else if (nodes <= kLargestGraph)
        compact4_.Reserve(nodes, budget);
}

template <int kWords>
PathSearchResult PathSearch::SearchCompact(PathSearchCompact<kWords>& compact, const PathSearchGraph& graph,
                                           const PathSearchRequest& request) {
    const auto outcome = compact.Run(graph, request.start, request.destination, Bounded(request.branchBudget));
    PathSearchResult result;
    result.branchesCreated = outcome.copies;
    result.budgetReached = outcome.budgetReached;
    if (result.budgetReached) return FallBack(graph, request, std::move(result));
    if (!outcome.chosen) return result;
    result.solved = true;
    result.solvedPathIndex = outcome.finishedBeforeChosen;
    compact.ChosenWalk(result.walk);
    CutAtDestination(result.walk, request.destination);
    if (request.keepFinishedWalks) {
        const std::size_t count = static_cast<std::size_t>(outcome.finishedBeforeChosen) + 1;
        const std::size_t spare = std::min(count, spareWalks_.size());
        result.finishedWalks.reserve(count);
        for (std::size_t i = 0; i < spare; ++i) {
            result.finishedWalks.push_back(std::move(spareWalks_.back()));
            spareWalks_.pop_back();
        }
        compact.FinishedWalks(result.finishedWalks);
    }
    return result;
}

void PathSearch::ReuseWalks(std::vector<std::vector<int>>&& walks) {
    if (spareWalks_.empty()) {
        spareWalks_ = std::move(walks);
        return;
    }
    spareWalks_.insert(spareWalks_.end(), std::make_move_iterator(walks.begin()), std::make_move_iterator(walks.end()));
}

PathSearchResult PathSearch::FallBack(const PathSearchGraph& graph, const PathSearchRequest& request,
                                      PathSearchResult result) {
    result.solved = true;
    result.solvedPathIndex = 0;
    result.walk = graph.FirstDepthFirstWalk(request.start, request.destination);
    if (request.keepFinishedWalks) result.finishedWalks.push_back(result.walk);
    return result;
}

void PathSearch::CutAtDestination(std::vector<int>& walk, int destination) {
    const auto at = std::find(walk.begin(), walk.end(), destination);
    if (at != walk.end()) walk.erase(at + 1, walk.end());
}

void PathSearch::GiveBack() {
    compact1_.GiveBack(keptBudget_);
    compact2_.GiveBack(keptBudget_);
    compact4_.GiveBack(keptBudget_);
    branches_.GiveBack();
}

PathSearchResult PathSearch::Search(const PathSearchGraph& graph, const PathSearchRequest& request) {
    if (!graph.Reaches(request.start, request.destination)) return {};
    // Visited sets of up to four words (grids up to 16 x 16) have a growth loop of their own.
    const int nodes = graph.NodeCount();
    if (nodes <= kLargestGraph) {
        PathSearchResult result = nodes <= 64    ? SearchCompact(compact1_, graph, request)
                                  : nodes <= 128 ? SearchCompact(compact2_, graph, request)
                                                 : SearchCompact(compact4_, graph, request);
        GiveBack();
        return result;
    }
    // No level is this large; the boat still gets a walk.
    PathSearchResult result;
    result.graphTooLarge = true;
    return FallBack(graph, request, std::move(result));
}

PathEnumerationResult PathSearch::EnumerateAll(const PathSearchGraph& graph, int start, int branchBudget,
                                               PathSearchLines* lines, bool listWalks) {
    PathEnumerationResult result;
    if (!graph.Contains(start) || !graph.open[start]) return result;
    WholeEnumeration enumeration(graph, branches_, Bounded(branchBudget), lines);
    enumeration.Run(start);
    result.branchesCreated = enumeration.copies();
    result.budgetReached = enumeration.budgetReached();
    result.runs = enumeration.runs();
    if (!result.budgetReached && listWalks) result.finishedWalks = branches_.WalksOf(enumeration.finished());
    branches_.GiveBack();
    return result;
}

std::size_t PathSearch::MemoryBytes() const {
    std::size_t walks = 0;
    for (const auto& walk : spareWalks_) walks += walk.capacity() * sizeof(int);
    return branches_.MemoryBytes() + compact1_.MemoryBytes() + compact2_.MemoryBytes() + compact4_.MemoryBytes() +
           walks;
}
