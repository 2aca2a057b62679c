#pragma once
#include <string>

#include "engine/core/object.h"

namespace engine {

// A designer-authored data object shared by reference; lives as long as the engine's resources.
class DataAsset : public Object {
public:
    std::string name;
};

}  // namespace engine
