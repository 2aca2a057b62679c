/*
 * Defines a shared float asset that can be set or added to.
 */
#pragma once
#include "core/variables/variable_asset.h"

namespace com::velmor::core {

class FloatVariable : public ChangeableVariableAsset<float, FloatVariable> {};

}  // namespace com::velmor::core
