#pragma once
#include <string>

#include "core/variables/variable_asset.h"

namespace com::velmor::core {

// ApplyChange appends the text.
class StringVariable : public ChangeableVariableAsset<std::string, StringVariable> {};

}  // namespace com::velmor::core
