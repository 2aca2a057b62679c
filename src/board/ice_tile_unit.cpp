/*
 * Scans the current level's sockets in list order and takes the first one near enough, measuring
 * in three dimensions, so a height difference counts too.
 */
#include "board/ice_tile_unit.h"

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "engine/scene/transform.h"
#include "flow/current_level_values.h"

IceTileSocket* IceTileUnit::SearchedSocketForTargetting() const {
    CurrentLevelValues* level = CurrentLevelValues::instance.get();
    GridsOfTileMaker* grid = level ? level->gridsOfTileMaker.get() : nullptr;
    if (!grid) return nullptr;
    const engine::Vector3 here = transform().position();
    for (const auto& socketHandle : grid->iceTileSockets) {
        IceTileSocket* socket = socketHandle.get();
        // With sockets 1 unit apart, the default 0.4 can match only one.
        if (socket && engine::Vector3::Distance(socket->transform().position(), here) < snapDistance) return socket;
    }
    return nullptr;
}
