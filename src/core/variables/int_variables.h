/*
 * Defines a shared integer asset whose ApplyChange uses the wrapping AddChange overload.
 */
#pragma once
#include "core/variables/variable_asset.h"

namespace com::velmor::core {

class IntVariables : public ChangeableVariableAsset<int, IntVariables> {};

}  // namespace com::velmor::core
