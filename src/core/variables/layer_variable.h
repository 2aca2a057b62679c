#pragma once
#include <string>

#include "engine/core/data_asset.h"

namespace com::velmor::core {

// A physics layer named by the designer; the number is looked up on every read, so a layer
// renamed at run time is followed.
class LayerVariable : public engine::DataAsset {
public:
    const std::string& NameOfLayer() const { return _layerName; }
    // -1 when the name is not a defined layer.
    int Value() const;
    void SetValue(std::string layerName) { _layerName = std::move(layerName); }

    std::string _layerName;
};

}  // namespace com::velmor::core
