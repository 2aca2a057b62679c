#pragma once
#include <string>

#include "core/variables/variable_asset.h"

namespace com::velmor::core {

// The name of a scene-object tag.
class TagVariable : public VariableAsset<std::string, TagVariable> {};

}  // namespace com::velmor::core
