/*
 * Hangs a grid object and its socket holder under the given parent, and has the grid maker build a
 * square grid once its fields are filled in.
 */
#include "content/level_grid_factory.h"

#include "board/grids_of_tile_maker.h"
#include "content/ice_tile_socket_template.h"

namespace content {

GridsOfTileMaker* LevelGridFactory::Build(engine::SceneObject& parent, int size) {
    engine::SceneObject* gridObject = engine::SceneObject::Create("Grid", &parent);
    auto* maker = gridObject->AddComponent<GridsOfTileMaker>();
    engine::SceneObject* holder = engine::SceneObject::Create("Sockets", gridObject);
    maker->iceTileSocketTemplate = IceTileSocketTemplate::Make();
    maker->gridHolder = holder;
    maker->widthHeight = {size, size};
    maker->gridScale = 1.f;
    // Comes after the template, holder, size and scale are set.
    maker->BuildTheGrid();
    return maker;
}

}  // namespace content
