/*
 * Keeps a shared parameter asset, two end cells and a list of cells together as one component. The
 * constructor sets the asset and the end cells; the list starts empty and is filled by callers
 * through the reference its accessor returns.
 */
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "board/playable_grid.h"
#include "board/playable_grid_builder_asset.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

// Holds a data-only grid description: its parameters, start and destination cells.
class PlayableGridBuilder : public engine::Component {
public:
    // Leaves the parameter pointer null, so a caller must check what PlayableGridBuilderParameter
    // returns before using it.
    PlayableGridBuilder() = default;
    PlayableGridBuilder(std::shared_ptr<PlayableGridBuilderAsset> parameter, PlayableGrid* startPlayableGrid,
                        PlayableGrid* destinationPlayableGrid)
        : _playableGridBuilderParameter(std::move(parameter)),
          _startPlayableGrid(startPlayableGrid),
          _destinationPlayableGrid(destinationPlayableGrid) {}

    const std::shared_ptr<PlayableGridBuilderAsset>& PlayableGridBuilderParameter() const {
        return _playableGridBuilderParameter;
    }
    std::vector<engine::Handle<PlayableGrid>>& ListOfPlayableGrid() { return _listOfPlayableGrid; }

private:
    // Shared, so several builders can use one asset, which lives as long as any of them holds it.
    std::shared_ptr<PlayableGridBuilderAsset> _playableGridBuilderParameter;
    engine::Handle<PlayableGrid> _startPlayableGrid;
    engine::Handle<PlayableGrid> _destinationPlayableGrid;
    std::vector<engine::Handle<PlayableGrid>> _listOfPlayableGrid;
};
