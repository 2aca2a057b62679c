#include "board/path_finding_system_on_grid_tamrik.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "board/ice_tile_socket.h"
#include "board/path_search_socket_graph.h"
#include "engine/log/log.h"

namespace {

const char* FoundBranchesLine(bool grew) { return grew ? "FoundBranches True" : "FoundBranches False"; }

// The full enumeration's steps as the debug lines the plain enumeration writes.
class DebugLines : public PathSearchLines {
public:
    void NewBranch(SocketSide side, int count) override {
        engine::Log::Debug(PathFoundClass::NewBranchLine(side, count));
    }
    void FoundBranches(bool grew) override { engine::Log::Debug(FoundBranchesLine(grew)); }
};

}  // namespace

void PathFindingSystemOnGridTamrik::PathFindPlease() {
    // The last list joins the spares not used last time, reversed: spares are taken from the
    // back, so each place of the list gets the branch that held it last time, whose sockets are
    // often the same again and then need no new references. Spares are kept up to the longest
    // list yet, so a long search after a short one needs no new branches.
    largestList_ = std::max(largestList_, pathsFound.size());
    std::reverse(pathsFound.begin(), pathsFound.end());
    spare_.insert(spare_.end(), std::make_move_iterator(pathsFound.begin()), std::make_move_iterator(pathsFound.end()));
    pathsFound.clear();
    if (spare_.size() > largestList_)
        spare_.erase(spare_.begin(), spare_.begin() + static_cast<std::ptrdiff_t>(spare_.size() - largestList_));
    branchesCreated_ = 0;
    budgetReached_ = false;
    if (!socketStart || !socketDestination) {
        engine::Log::Warning("PathFindingSystemOnGridTamrik: no start or destination socket is set, so there is "
                             "nothing to search",
                             this);
        pathSolved = false;
        solvedPathIndex = -1;
    } else if (usePlainEnumeration) {
        PathFindingContinueStep();
    } else {
        const auto sockets = PathSearchSocketGraph::From(socketStart.get(), socketDestination.get());
        if (!sockets.gridIndicesUnique)
            PathFindingContinueStep();  // its walks are told apart by grid index only, as here
        else if (useReferenceSearch)
            RunFullEnumeration(sockets);
        else
            RunFastSearch(sockets);
    }
    if (pathSolved) actionOnSolvingPath.Invoke();
    engine::Log::Debug("PathFindPlease");
}

// Each run of the enumeration grows the list by one pass and then runs again until a pass
// grows nothing; every run ends in an evaluation. The runs are a loop here rather than nested
// calls, so a long search cannot exhaust the stack; the evaluations still come last, one per run.
void PathFindingSystemOnGridTamrik::PathFindingContinueStep() {
    int runs = 1;
    if (socketStart && socketStart->SocketEmptyOrNot()) {
        if (pathsFound.empty()) {
            const auto root = std::make_shared<PathFoundClass>(this);
            pathsFound.push_back(root);
            root->SearchNextSocket();
            ++runs;
        }
        while (!budgetReached_ && RunOnePass()) ++runs;
    }
    if (budgetReached_) {
        FallBackToDepthFirstWalk();
        runs = 1;
    }
    Evaluate(runs);
}

void PathFindingSystemOnGridTamrik::Evaluate(int runs) {
    for (int run = 0; run < runs; ++run) PathSolvedOrNot();
}

// The length is read afresh each time round, so copies made in the pass grow in it too, and
// the branch that slides into the place of one that grew is skipped until the next pass.
bool PathFindingSystemOnGridTamrik::RunOnePass() {
    int growthCount = 0;
    for (std::size_t i = 0; i < pathsFound.size(); ++i) {
        const auto branch = pathsFound[i];
        const bool grew = branch->SearchNextSocket();
        if (budgetReached_) return false;
        engine::Log::Debug(FoundBranchesLine(grew));
        if (grew) ++growthCount;
    }
    return growthCount >= 1;
}

void PathFindingSystemOnGridTamrik::PathSolvedOrNot() {
    solvedPathIndex = -1;
    pathSolved = false;
    if (!socketStart || !socketDestination) return;
    const int start = socketStart->gridIndex;
    const int destination = socketDestination->gridIndex;
    for (std::size_t i = 0; i < pathsFound.size(); ++i) {
        const auto& indices = pathsFound[i]->pathSocketsIndices;
        const auto holds = [&](int index) { return std::find(indices.begin(), indices.end(), index) != indices.end(); };
        if (holds(start) && holds(destination)) {
            Choose(static_cast<int>(i));
            return;
        }
    }
}

void PathFindingSystemOnGridTamrik::Choose(int index) {
    solvedPathIndex = index;
    pathSolved = index >= 0;
    if (!pathSolved) return;
    CutTheRightPathIntoLimit();
    engine::Log::Debug("Solced");
}

void PathFindingSystemOnGridTamrik::CutTheRightPathIntoLimit() {
    if (solvedPathIndex < 0 || solvedPathIndex >= static_cast<int>(pathsFound.size()) || !socketDestination) return;
    auto& indices = pathsFound[solvedPathIndex]->pathSocketsIndices;
    const auto last = std::find(indices.rbegin(), indices.rend(), socketDestination->gridIndex);
    const std::size_t keep = last == indices.rend() ? 1 : static_cast<std::size_t>(indices.rend() - last);
    while (indices.size() > keep) indices.pop_back();
}

bool PathFindingSystemOnGridTamrik::CountNewBranch() {
    if (branchesCreated_ >= branchBudget) {
        budgetReached_ = true;
        return false;
    }
    ++branchesCreated_;
    return true;
}

void PathFindingSystemOnGridTamrik::ReserveSearchMemory(int sockets) {
    search_.Reserve(sockets, std::min(branchBudget, PathSearch::kKeptBranches));
}

void PathFindingSystemOnGridTamrik::RunFastSearch(const PathSearchSocketGraph& sockets) {
    PathSearchRequest request;
    request.start = sockets.start;
    request.destination = sockets.destination;
    request.branchBudget = branchBudget;
    request.keepFinishedWalks = true;
    PathSearchResult result = search_.Search(sockets.graph, request);
    branchesCreated_ = result.branchesCreated;
    budgetReached_ = result.budgetReached;
    if (result.graphTooLarge) WarnGraphTooLarge(sockets.graph.NodeCount());
    if (budgetReached_) WarnBudgetReached();
    ListWalks(result.finishedWalks, sockets);
    search_.ReuseWalks(std::move(result.finishedWalks));
    // The search knows where the evaluation would stop; scanning the list again would find it.
    if (engine::Log::DebugEnabled())
        Evaluate(WriteDebugLines(sockets));
    else
        Choose(result.solvedPathIndex);
}

// The lines follow the whole enumeration, which may need far more branches than the search that
// chose the walk. It is counted first, so that lines past the budget are never half written.
int PathFindingSystemOnGridTamrik::WriteDebugLines(const PathSearchSocketGraph& sockets) {
    const PathEnumerationResult counted =
        search_.EnumerateAll(sockets.graph, sockets.start, branchBudget, nullptr, false);
    if (counted.budgetReached) {
        engine::Log::Debug("PathFindingSystemOnGridTamrik: debug lines cut: listing every walk from socket " +
                               std::to_string(socketStart->gridIndex) + " takes more than the budget of " +
                               std::to_string(branchBudget) + " branches; the walk is the search's all the same",
                           this);
        return 1;
    }
    DebugLines lines;
    search_.EnumerateAll(sockets.graph, sockets.start, branchBudget, &lines, false);
    return counted.runs;
}

void PathFindingSystemOnGridTamrik::RunFullEnumeration(const PathSearchSocketGraph& sockets) {
    DebugLines lines;
    PathEnumerationResult result =
        search_.EnumerateAll(sockets.graph, sockets.start, branchBudget, engine::Log::DebugEnabled() ? &lines : nullptr);
    branchesCreated_ = result.branchesCreated;
    budgetReached_ = result.budgetReached;
    if (budgetReached_) {
        FallBackToDepthFirstWalk();
        Evaluate(1);
        return;
    }
    ListWalks(result.finishedWalks, sockets);
    Evaluate(result.runs);
}

void PathFindingSystemOnGridTamrik::FallBackToDepthFirstWalk() {
    WarnBudgetReached();
    pathsFound.clear();
    const auto sockets = PathSearchSocketGraph::From(socketStart.get(), socketDestination.get());
    std::vector<std::vector<int>> walks{sockets.graph.FirstDepthFirstWalk(sockets.start, sockets.destination)};
    if (walks.front().empty()) walks.clear();
    ListWalks(walks, sockets);
}

void PathFindingSystemOnGridTamrik::WarnBudgetReached() const {
    const auto named = [](const engine::Handle<IceTileSocket>& s) {
        return s ? std::to_string(s->gridIndex) : std::string("(none)");
    };
    engine::Log::Warning("PathFindingSystemOnGridTamrik: the search from socket " + named(socketStart) +
                             " to socket " + named(socketDestination) + " reached its budget of " +
                             std::to_string(branchBudget) + " branches; the boat takes the first depth-first walk",
                         this);
}

void PathFindingSystemOnGridTamrik::WarnGraphTooLarge(int sockets) const {
    engine::Log::Warning("PathFindingSystemOnGridTamrik: " + std::to_string(sockets) +
                             " sockets are linked to the start, more than the " +
                             std::to_string(PathSearch::kLargestGraph) +
                             " the search takes; the boat takes the first depth-first walk",
                         this);
}

void PathFindingSystemOnGridTamrik::ListWalks(std::vector<std::vector<int>>& walks,
                                              const PathSearchSocketGraph& sockets) {
    // Each walk becomes the branch the enumeration would have grown along it, one AssignASocket
    // per step, its nodes named by grid index.
    pathsFound.reserve(pathsFound.size() + walks.size());
    for (std::vector<int>& walk : walks) {
        auto branch = ReusedOrNewBranch();
        branch->pathFindingSystemOnGridTamrik = this;
        branch->currentSocket = sockets.sockets[walk.back()];
        branch->lastSocket = walk.size() > 1 ? sockets.sockets[walk[walk.size() - 2]] : nullptr;
        // Swapped, not copied: the branch takes the walk, and the walk list keeps the branch's
        // old memory for the next search.
        branch->pathSocketsIndices.swap(walk);
        if (!sockets.nodesAreGridIndices)
            for (int& node : branch->pathSocketsIndices) node = sockets.gridIndices[node];
        pathsFound.push_back(std::move(branch));
    }
}

std::shared_ptr<PathFoundClass> PathFindingSystemOnGridTamrik::ReusedOrNewBranch() {
    while (!spare_.empty()) {
        std::shared_ptr<PathFoundClass> branch = std::move(spare_.back());
        spare_.pop_back();
        if (branch.use_count() != 1) continue;  // still held elsewhere: it stays as it is
        // Its list keeps its memory; the caller sets every handle.
        branch->pathSocketsIndices.clear();
        return branch;
    }
    return std::make_shared<PathFoundClass>();
}
