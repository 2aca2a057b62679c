/*
 * Resolves a float field to its constant or to the shared variable's current value.
 */
#include "core/variables/float_reference.h"

#include "engine/log/log.h"

namespace com::velmor::core {

float FloatReference::Value() const {
    if (UseConstant) return ConstantValue;
    if (const FloatVariable* variable = Variable.get()) return variable->Value;
    // Logged on every such read, not just the first.
    engine::Log::Warning(kVariableNotAssignedWarning);
    return ConstantValue;
}

}  // namespace com::velmor::core
