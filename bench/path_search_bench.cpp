// The path search in the game's component: the compact search against the plain enumeration and
// the whole enumeration on compact memory, on grids small enough for them (the ratios are printed
// at the end); then the compact search alone on open grids, corner to corner and between the
// worst start and destination of each size, and on every state along each shipped level's
// solution, in the component and without the engine (as the level tool's check runs it); and the
// worst pairs of the largest grids right after another search; and a first search on fresh
// memory, made ready ahead or not, beside the warm repeat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/level_library.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_object.h"
#include "puzzle/level_board_state.h"
#include "puzzle/level_solver.h"
#include "puzzle/path_search.h"
#include "support/ratio_reporter.h"

namespace {

struct GridState {
    std::string name;
    int width = 0;
    std::vector<int> closed;  // sockets that are not open water
    int start = 0;
    int destination = 0;
};

std::string SizeName(int width) { return std::to_string(width) + "x" + std::to_string(width); }

GridState OpenCornerToCorner(int width) {
    return {"open " + SizeName(width) + " corner to corner", width, {}, 0, width * width - 1};
}

// Of every start and destination on an open grid of the size, the pair whose search creates the
// most branches (found by trying them all; the counts are the search's own, so they hold as long
// as its order does).
GridState OpenWorstPair(int width) {
    struct Pair {
        int width, start, destination, branches;
    };
    static constexpr Pair kWorst[] = {
        {6, 10, 4, 958},       {7, 22, 42, 2548},     {8, 14, 6, 4524},       {9, 65, 76, 11548},
        {10, 7, 8, 23805},     {11, 99, 110, 39914},  {12, 120, 132, 60394},  {13, 23, 10, 124047},
        {14, 26, 12, 252763},  {15, 28, 13, 253129},  {16, 238, 240, 230987},
    };
    for (const Pair& p : kWorst)
        if (p.width == width)
            return {"open " + SizeName(width) + " worst pair " + std::to_string(p.start) + " to " +
                        std::to_string(p.destination) + " (" + std::to_string(p.branches) + " branches)",
                    width, {}, p.start, p.destination};
    return OpenCornerToCorner(width);
}

enum class Kind { Plain, Full, Compact };

// One engine with a grid maker and the path search, as a game scene has them.
class Board {
public:
    Board() {
        engine::EngineConfig config;
        config.stderrLevel = engine::LogType::Error;
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        engine_->scenes().LoadSceneNow("PathSearchBench", [this] {
            auto* grid = engine::SceneObject::Create("Grid");
            maker_ = grid->AddComponent<GridsOfTileMaker>();
            maker_->gridHolder = engine::SceneObject::Create("Sockets", grid);
            maker_->iceTileSocketTemplate = {"IceTileSocket",
                                             [](engine::SceneObject& root) { root.AddComponent<IceTileSocket>(); }};
            search_ = engine::SceneObject::Create("PathSearch")->AddComponent<PathFindingSystemOnGridTamrik>();
        });
    }

    PathFindingSystemOnGridTamrik& Load(const GridState& grid, Kind kind) {
        if (maker_->widthHeight.x != grid.width) {
            maker_->widthHeight = {grid.width, grid.width};
            maker_->BuildTheGrid();
        }
        for (const auto& socket : maker_->iceTileSockets) socket->MakeSocketEmpty();
        for (int i : grid.closed) maker_->iceTileSockets[i]->MakeSocketOccupied();
        search_->socketStart = maker_->iceTileSockets[grid.start];
        search_->socketDestination = maker_->iceTileSockets[grid.destination];
        search_->usePlainEnumeration = kind == Kind::Plain;
        search_->useReferenceSearch = kind == Kind::Full;
        return *search_;
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    GridsOfTileMaker* maker_ = nullptr;
    PathFindingSystemOnGridTamrik* search_ = nullptr;
};

Board& TheBoard() {
    static Board board;
    return board;
}

const char* LabelOf(Kind kind) {
    switch (kind) {
        case Kind::Plain: return "plain";
        case Kind::Full: return "full";
        case Kind::Compact: return "fast";
    }
    return "?";
}

void RegisterComponentSearch(Kind kind, const GridState& grid) {
    const std::string name = std::string(LabelOf(kind)) + "/" + grid.name;
    benchmark::RegisterBenchmark(name.c_str(), [grid, kind](benchmark::State& state) {
        PathFindingSystemOnGridTamrik& search = TheBoard().Load(grid, kind);
        for (auto _ : state) {
            search.PathFindPlease();
            benchmark::DoNotOptimize(search.solvedPathIndex);
        }
        state.counters["branches"] = search.branchesCreated();
        state.counters["solved"] = search.pathSolved;
        if (search.budgetReached()) state.SkipWithError("the search reached its branch budget");
    })->Unit(benchmark::kMicrosecond);
}

// The search after another one on the same grid, timed alone: its list then reuses branches
// that held other walks, so it cannot keep their socket references as a repeat of one search can.
void RegisterSearchAfterAnother(const GridState& grid, const GridState& before) {
    const std::string name = "fast after another/" + grid.name;
    benchmark::RegisterBenchmark(name.c_str(), [grid, before](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            TheBoard().Load(before, Kind::Compact).PathFindPlease();
            PathFindingSystemOnGridTamrik& search = TheBoard().Load(grid, Kind::Compact);
            state.ResumeTiming();
            search.PathFindPlease();
            benchmark::DoNotOptimize(search.solvedPathIndex);
        }
    })->Unit(benchmark::kMicrosecond);
}

PathSearchRequest RequestFor(const GridState& grid) {
    PathSearchRequest request;
    request.start = grid.start;
    request.destination = grid.destination;
    return request;
}

void RegisterEngineFreeSearch(const GridState& grid) {
    benchmark::RegisterBenchmark(("engine-free/" + grid.name).c_str(), [grid](benchmark::State& state) {
        const PathSearchGraph graph = PathSearchGraph::SquareGrid(grid.width, grid.closed);
        const PathSearchRequest request = RequestFor(grid);
        PathSearchResult result;
        for (auto _ : state) {
            result = PathSearch::Run(graph, request);
            benchmark::DoNotOptimize(result.solvedPathIndex);
        }
        state.counters["branches"] = result.branchesCreated;
        state.counters["solved"] = result.solved;
    })->Unit(benchmark::kMicrosecond);
}

// The first search on memory of its own, as the first drop of a level searches: with that
// memory made ready when the level's grid is built, and without.
void RegisterColdSearch(const GridState& grid, bool reserved) {
    const std::string name = std::string(reserved ? "cold reserved/" : "cold unreserved/") + grid.name;
    benchmark::RegisterBenchmark(name.c_str(), [grid, reserved](benchmark::State& state) {
        const PathSearchGraph graph = PathSearchGraph::SquareGrid(grid.width, grid.closed);
        const PathSearchRequest request = RequestFor(grid);
        PathSearchResult result;
        for (auto _ : state) {
            state.PauseTiming();
            auto fresh = std::make_unique<PathSearch>();
            if (reserved) fresh->Reserve(graph.NodeCount(), request.branchBudget);
            state.ResumeTiming();
            result = fresh->Search(graph, request);
            benchmark::DoNotOptimize(result.solvedPathIndex);
            state.PauseTiming();
            fresh.reset();
            state.ResumeTiming();
        }
        state.counters["branches"] = result.branchesCreated;
    })->Unit(benchmark::kMicrosecond)->Iterations(20);
}

// The first search of a fresh scene's component, its grid built (which readies the memory)
// before the clock runs, as a level's first drop searches.
void RegisterFirstComponentSearch(const GridState& grid) {
    const std::string name = "fast first in a new scene/" + grid.name;
    benchmark::RegisterBenchmark(name.c_str(), [grid](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            auto board = std::make_unique<Board>();
            PathFindingSystemOnGridTamrik& search = board->Load(grid, Kind::Compact);
            search.ReserveSearchMemory(grid.width * grid.width);
            state.ResumeTiming();
            search.PathFindPlease();
            benchmark::DoNotOptimize(search.solvedPathIndex);
            state.PauseTiming();
            board.reset();
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMicrosecond)->Iterations(20);
}

// Every arrangement along the fewest-moves solution of each shipped level, the first included.
std::vector<GridState> ShippedSolutionStates() {
    std::vector<GridState> states;
    const auto library = content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder());
    for (const puzzle::LevelData& level : library.levels) {
        const puzzle::LevelSolution solution = puzzle::LevelSolver(level).Solve();
        puzzle::LevelBoardState board(level);
        for (std::size_t step = 0; step <= solution.moves.size(); ++step) {
            if (step > 0) board.MoveChunk(solution.moves[step - 1].chunk, solution.moves[step - 1].to);
            GridState grid{level.name + " move " + std::to_string(step), level.size, {}, level.startIndex,
                           level.destinationIndex};
            const std::vector<int> sockets = board.SocketStates();
            for (int i = 0; i < static_cast<int>(sockets.size()); ++i)
                if (sockets[i] != 0) grid.closed.push_back(i);
            states.push_back(std::move(grid));
        }
    }
    if (states.empty()) std::fprintf(stderr, "no shipped levels found: the level states are left out\n");
    return states;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::vector<GridState> sideBySide = {
        OpenCornerToCorner(4),
        OpenCornerToCorner(5),
        {"5x5 corner to corner, 3 sockets occupied", 5, {6, 12, 18}, 0, 24},
    };
    for (const GridState& grid : sideBySide)
        for (Kind kind : {Kind::Compact, Kind::Full, Kind::Plain}) RegisterComponentSearch(kind, grid);
    for (int width : {6, 8, 16}) {
        RegisterComponentSearch(Kind::Compact, OpenCornerToCorner(width));
        RegisterEngineFreeSearch(OpenCornerToCorner(width));
    }
    for (int width = 6; width <= 16; ++width) {
        RegisterComponentSearch(Kind::Compact, OpenWorstPair(width));
        RegisterEngineFreeSearch(OpenWorstPair(width));
    }
    for (int width : {14, 15, 16}) RegisterSearchAfterAnother(OpenWorstPair(width), OpenCornerToCorner(width));
    const std::vector<GridState> coldAndWarm = {OpenWorstPair(8), OpenWorstPair(16)};
    for (const GridState& grid : coldAndWarm) {
        RegisterColdSearch(grid, true);
        RegisterColdSearch(grid, false);
        RegisterFirstComponentSearch(grid);
    }
    for (const GridState& grid : ShippedSolutionStates()) {
        RegisterComponentSearch(Kind::Compact, grid);
        RegisterEngineFreeSearch(grid);
    }

    testing_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const GridState& grid : sideBySide) {
        reporter.PrintRatios("plain/" + grid.name, "fast/" + grid.name, "plain enumeration / compact search, " + grid.name);
        reporter.PrintRatios("full/" + grid.name, "fast/" + grid.name, "whole enumeration / compact search, " + grid.name);
        reporter.PrintRatios("plain/" + grid.name, "full/" + grid.name,
                             "plain enumeration / whole enumeration on compact memory, " + grid.name);
    }
    for (const GridState& grid : coldAndWarm) {
        reporter.PrintRatios("cold reserved/" + grid.name, "engine-free/" + grid.name,
                             "first search, memory ready / warm repeat, " + grid.name);
        reporter.PrintRatios("cold unreserved/" + grid.name, "engine-free/" + grid.name,
                             "first search, no memory ready / warm repeat, " + grid.name);
        reporter.PrintRatios("fast first in a new scene/" + grid.name, "fast/" + grid.name,
                             "component: first search of a new scene / warm repeat, " + grid.name);
    }
    benchmark::Shutdown();
    return 0;
}
