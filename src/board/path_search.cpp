#include "board/path_search.h"

#include <algorithm>
#include <array>

#include "board/path_search_branches.h"

namespace {

// One run of the ordered enumeration, stopped at the chosen walk or at the budget.
class OrderedEnumeration {
public:
    OrderedEnumeration(const PathSearchGraph& graph, const PathSearchRequest& request, PathSearchBranches& branches)
        : graph_(graph), request_(request), branches_(branches), steps_(graph.NodeCount()) {
        branches_.Reset(graph.NodeCount());
        for (int node = 0; node < graph.NodeCount(); ++node)
            for (int next : graph.links[node])
                if (next != node && graph.Contains(next) && graph.open[next]) steps_[node].Add(next);
    }

    void Run() {
        if (!Create(PathSearchBranches::kNone, request_.start)) return;
        // The root grows once before the first pass and skips nothing.
        if (branches_.head() != PathSearchBranches::kNone) {
            const int root = branches_.head();
            if (!Grow(root)) return;
            branches_.Remove(root);
        }
        // A pass walks the list once; a branch that grows leaves it, and the branch that slides
        // into its place waits for the next pass. A run of finished branches takes that wait
        // instead, so whether one follows is all that matters of them.
        int cursor = branches_.head();
        for (;;) {
            if (cursor == PathSearchBranches::kNone) {
                cursor = branches_.head();
                if (cursor == PathSearchBranches::kNone) return;
            }
            if (!Grow(cursor)) return;
            const int next = branches_.NextGrowing(cursor);
            const bool finishedRunTakesSkip = branches_.FinishedRunAfter(cursor);
            branches_.Remove(cursor);
            cursor = finishedRunTakesSkip || next == PathSearchBranches::kNone ? next : branches_.NextGrowing(next);
        }
    }

    void Fill(PathSearchResult& result) const {
        result.branchesCreated = copies_;
        result.budgetReached = budgetReached_;
        if (chosen_ == PathSearchBranches::kNone) return;
        result.solved = true;
        result.solvedPathIndex = chosenIndex_;
        result.walk = branches_.WalkOf(chosen_);
        const auto at = std::find(result.walk.begin(), result.walk.end(), request_.destination);
        if (at != result.walk.end()) result.walk.erase(at + 1, result.walk.end());
        for (int b : finished_) result.finishedWalks.push_back(branches_.WalkOf(b));
    }

private:
    // The open nodes one step from a node, in the search's order.
    struct Steps {
        int count = 0;
        std::array<int, kSocketSideCount> to{};
        void Add(int node) { to[count++] = node; }
        const int* begin() const { return to.data(); }
        const int* end() const { return to.data() + count; }
    };

    bool Unvisited(int slot, int node) const {
        return slot == PathSearchBranches::kNone || !branches_.Visited(slot, node);
    }

    // Grows the branch in `slot` by every open step, front, right, left, back.
    // False when the search is over.
    bool Grow(int slot) {
        for (int next : steps_[branches_.NodeOf(branches_.BranchAt(slot))])
            if (Unvisited(slot, next) && !Create(slot, next)) return false;
        return true;
    }

    // Creates the branch `parentSlot` + `node` (the root when there is no parent). False when it
    // is the chosen walk or the budget is spent; the budget counts copies, not the root.
    bool Create(int parentSlot, int node) {
        if (parentSlot != PathSearchBranches::kNone) {
            if (copies_ >= request_.branchBudget) {
                budgetReached_ = true;
                return false;
            }
            ++copies_;
        }
        const int parent = parentSlot == PathSearchBranches::kNone ? PathSearchBranches::kNone
                                                                    : branches_.BranchAt(parentSlot);
        const int branch = branches_.Add(parent, node);
        const Steps& steps = steps_[node];
        if (std::any_of(steps.begin(), steps.end(), [&](int next) { return Unvisited(parentSlot, next); })) {
            branches_.AppendGrowing(branch, parentSlot);
            return true;
        }
        if (request_.keepFinishedWalks) finished_.push_back(branch);
        const bool throughDestination = node == request_.destination ||
                                        (parentSlot != PathSearchBranches::kNone &&
                                         branches_.Visited(parentSlot, request_.destination));
        if (throughDestination) {
            chosen_ = branch;
            return false;
        }
        ++chosenIndex_;
        branches_.NoteFinishedAtEnd();
        return true;
    }

    const PathSearchGraph& graph_;
    const PathSearchRequest& request_;
    PathSearchBranches& branches_;
    std::vector<Steps> steps_;
    std::vector<int> finished_;
    int copies_ = 0;
    int chosen_ = PathSearchBranches::kNone;
    int chosenIndex_ = 0;  // finished walks created so far
    bool budgetReached_ = false;
};

}  // namespace

PathSearchResult PathSearch::Run(const PathSearchGraph& graph, const PathSearchRequest& request) {
    return PathSearch().Search(graph, request);
}

PathSearchResult PathSearch::Search(const PathSearchGraph& graph, const PathSearchRequest& request) {
    PathSearchResult result;
    if (!graph.Reaches(request.start, request.destination)) return result;
    OrderedEnumeration enumeration(graph, request, branches_);
    enumeration.Run();
    enumeration.Fill(result);
    if (result.budgetReached) {
        result.solved = true;
        result.solvedPathIndex = 0;
        result.walk = graph.FirstDepthFirstWalk(request.start, request.destination);
        result.finishedWalks.clear();
        if (request.keepFinishedWalks) result.finishedWalks.push_back(result.walk);
    }
    return result;
}
