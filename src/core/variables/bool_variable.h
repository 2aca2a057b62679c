/*
 * Defines a shared boolean asset that can be set but has no ApplyChange.
 */
#pragma once
#include "core/variables/variable_asset.h"

namespace com::velmor::core {

class BoolVariable : public VariableAsset<bool, BoolVariable> {};

}  // namespace com::velmor::core
