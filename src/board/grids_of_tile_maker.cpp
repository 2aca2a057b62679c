/*
 * Fills the grid holder with one socket object per cell and links each to its neighbours. A build
 * checks the holder and template, deletes the old sockets, creates the new ones line by line,
 * links them and centres the holder. Two parallel lists, one of objects and one of their
 * IceTileSocket components, carry the grid between these steps, and a new socket's gridIndex is
 * its place in both.
 */
#include "board/grids_of_tile_maker.h"

#include <string>

#include "board/ice_tile_socket.h"
#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

engine::Handle<GridsOfTileMaker> GridsOfTileMaker::instance;
ENGINE_STATIC_RESET({ GridsOfTileMaker::instance = nullptr; });

void GridsOfTileMaker::OnCreate() { instance = this; }

void GridsOfTileMaker::OnStart() { engine::Time::SetTargetFrameRate(60); }

bool GridsOfTileMaker::CanBuild() const {
    if (!gridHolder) {
        engine::Log::Error("GridsOfTileMaker: no grid holder is set on " + gameObject().name + ", so no grid was built",
                           this);
        return false;
    }
    if (!iceTileSocketTemplate) {
        engine::Log::Error("GridsOfTileMaker: no socket template is set on " + gameObject().name +
                               ", so no grid was built",
                           this);
        return false;
    }
    return true;
}

void GridsOfTileMaker::BuildTheGrid() {
    if (!CanBuild()) return;  // the old grid stays
    DeleteAllGrids();
    // x runs in the inner loop, so a cell's index is collumn * widthHeight.x + row: with 4 cells
    // per line, row 1 of collumn 2 gets 9.
    for (int collumn = 0; collumn < widthHeight.y; ++collumn)
        for (int row = 0; row < widthHeight.x; ++row)
            if (!CreateSocketAt(row, collumn)) return;  // the template is unusable: said once
    // Linking waits for the full list, because a neighbour can have a higher index than the socket
    // being linked.
    AssignNeighboursToAllSockets();
    // The first socket sits at the holder's origin, not at the grid's corner, hence the half cell:
    // 4 cells of scale 1 lie at 0 to 3, and a shift of 0.5 - 2 = -1.5 centres them.
    const float half = gridScale / 2.f;
    gridHolder->transform().SetLocalPosition({half - gridScale * static_cast<float>(widthHeight.x) / 2.f, 0.f,
                                              half - gridScale * static_cast<float>(widthHeight.y) / 2.f});
}

void GridsOfTileMaker::CreateSingleBlock(int row, int collumn) { CreateSocketAt(row, collumn); }

bool GridsOfTileMaker::CreateSocketAt(int row, int collumn) {
    // Checked here as well, since CreateSingleBlock comes straight to this method.
    if (!CanBuild()) return false;
    engine::SceneObject* block = engine::Engine::Current().Instantiate(iceTileSocketTemplate, transform().position(),
                                                                       transform().rotation());
    auto* socket = block ? block->GetComponent<IceTileSocket>() : nullptr;
    if (!socket) {
        engine::Log::Error("GridsOfTileMaker: the socket template \"" + iceTileSocketTemplate.name +
                               "\" has no IceTileSocket",
                           this);
        if (block) engine::DestroyImmediate(block);
        return false;
    }
    block->transform().SetParent(&gridHolder->transform(), true);
    block->transform().SetLocalPosition({gridScale * static_cast<float>(row), 0.f, gridScale * static_cast<float>(collumn)});
    socket->SetScaleTo(gridScale);
    // Read before the push below, so the size equals this socket's own place.
    socket->gridIndex = static_cast<int>(iceTileSocketsGos.size());
    socket->ChangeSocketStateTo(IceTileSocketState::Empty);
    iceTileSocketsGos.emplace_back(block);
    iceTileSockets.emplace_back(socket);
    return true;
}

void GridsOfTileMaker::AssignNeighboursToAllSockets() {
    for (const auto& socket : iceTileSockets)
        if (socket) socket->AssignNeighbourSockets(this, 0, widthHeight.y);
}

void GridsOfTileMaker::DeleteAllGrids() {
    // Immediate, so a rebuild while editing never sees the old sockets.
    const auto objects = iceTileSocketsGos;
    // Emptied before the destroys, while the copy keeps the handles, so code reading the lists
    // meanwhile finds no dying socket.
    iceTileSocketsGos.clear();
    iceTileSockets.clear();
    for (const auto& object : objects)
        if (object) engine::DestroyImmediate(object.get());
}
