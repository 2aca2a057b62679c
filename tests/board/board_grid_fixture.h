/*
 * Gives board tests a bare scene in which a socket grid is built, filled and searched by plain
 * indices. SetUp wires the maker and the search; a test then calls BuildGrid before any helper
 * that touches sockets. Search leaves its result on the search component, where ChosenWalk reads
 * it.
 */
#pragma once
#include <initializer_list>
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "support/engine_fixture.h"

namespace board_testing {

// A scene with one grid maker (sockets carry a solid fill) and one path search.
class BoardGridTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        LoadTestScene([this] {
            auto* grid = engine::SceneObject::Create("Grid");
            maker = grid->AddComponent<GridsOfTileMaker>();
            holder = engine::SceneObject::Create("Sockets", grid);
            maker->gridHolder = holder;
            maker->iceTileSocketTemplate = SocketTemplate();
            search = engine::SceneObject::Create("PathSearch")->AddComponent<PathFindingSystemOnGridTamrik>();
            search->actionOnSolvingPath.Add([this] { ++solvedAnnouncements; }, search);
        });
    }

    static engine::TemplateObject SocketTemplate() {
        return {"IceTileSocket", [](engine::SceneObject& root) {
                    auto* fill = engine::SceneObject::Create("SolidFill", &root);
                    root.AddComponent<IceTileSocket>()->solidFill = fill;
                }};
    }

    void BuildGrid(int width, int height) {
        maker->widthHeight = {width, height};
        maker->BuildTheGrid();
    }
    void BuildGrid(int width) { BuildGrid(width, width); }

    // The index is a place in the maker's list, and at() throws when it lies outside the grid that
    // was built.
    IceTileSocket* Socket(int index) const { return maker->iceTileSockets.at(index).get(); }
    int SocketCount() const { return static_cast<int>(maker->iceTileSockets.size()); }
    void Occupy(const std::vector<int>& indices) {
        for (int i : indices) Socket(i)->MakeSocketOccupied();
    }
    // Goes over the whole grid, not just the sockets that Occupy marked.
    void EmptyAll() {
        for (int i = 0; i < SocketCount(); ++i) Socket(i)->MakeSocketEmpty();
    }

    // Both ends are list positions, not gridIndex values, so a test can renumber the sockets and
    // still name the same ones.
    void Search(int start, int destination) {
        search->socketStart = Socket(start);
        search->socketDestination = Socket(destination);
        search->PathFindPlease();
    }
    // An unsolved search gives an empty walk, and its solvedPathIndex is then not used as an
    // index.
    std::vector<int> ChosenWalk() const {
        if (!search->pathSolved) return {};
        return search->pathsFound.at(search->solvedPathIndex)->pathSocketsIndices;
    }
    std::vector<std::string> DebugLines() const { return LinesOf(engine::LogType::Debug); }

    GridsOfTileMaker* maker = nullptr;
    engine::SceneObject* holder = nullptr;
    PathFindingSystemOnGridTamrik* search = nullptr;
    // Adds up over all searches of one test, since no helper resets it.
    int solvedAnnouncements = 0;
};

}  // namespace board_testing
