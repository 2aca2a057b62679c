#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class IceTileSocket;

// Cells of a grid: x per line along local x (the width), y lines along local z (the height).
struct GridCellCount {
    int x = 0;
    int y = 0;
};

// Builds one level grid: one socket per cell, numbered line by line, placed under the grid
// holder and linked to its neighbours. Level tooling builds grids; play only reads them.
class GridsOfTileMaker : public engine::Component {
public:
    static engine::Handle<GridsOfTileMaker> instance;

    engine::TemplateObject iceTileSocketTemplate;
    engine::Handle<engine::SceneObject> gridHolder;
    GridCellCount widthHeight;
    float gridScale = 1.f;
    std::vector<engine::Handle<engine::SceneObject>> iceTileSocketsGos;
    std::vector<engine::Handle<IceTileSocket>> iceTileSockets;

    void BuildTheGrid();
    void CreateSingleBlock(int row, int collumn);
    void AssignNeighboursToAllSockets();
    void DeleteAllGrids();
    engine::Vector2 GetGridSize() const {
        return {static_cast<float>(widthHeight.x), static_cast<float>(widthHeight.y)};
    }

    void OnCreate() override;
    void OnStart() override;

private:
    bool CanBuild() const;
    // CreateSingleBlock, telling whether the socket could be made.
    bool CreateSocketAt(int row, int collumn);
};
