/*
 * Looks up a layer's number from its stored name, caching nothing.
 */
#include "core/variables/layer_variable.h"

#include "engine/physics/physics.h"

namespace com::velmor::core {

int LayerVariable::Value() const { return engine::LayerMask::NameToLayer(_layerName); }

}  // namespace com::velmor::core
