/*
 * Carries two numbers, an area and a cell size, that are set at construction and have no setters;
 * the name goes to the base class.
 */
#pragma once
#include <string>
#include <utility>

#include "board/enum_asset.h"

// Area and cell size of a data-only grid description.
class PlayableGridBuilderAsset : public EnumAsset {
public:
    explicit PlayableGridBuilderAsset(std::string name = {}, int gridArea = 1, float gridSize = 0.1f)
        : EnumAsset(std::move(name)), _gridArea(gridArea), _gridSize(gridSize) {}

    int GridArea() const { return _gridArea; }
    float GridSize() const { return _gridSize; }

private:
    int _gridArea;
    float _gridSize;
};
