#pragma once
#include "core/variables/float_variable.h"
#include "engine/core/handle.h"

namespace com::velmor::core {

// Logged when a reference is set to use a shared variable that was never assigned.
inline constexpr const char* kVariableNotAssignedWarning =
    "Variable is not assigned. Returning the constant value instead.";

// A float field that is either a constant or a shared FloatVariable.
class FloatReference {
public:
    bool UseConstant = true;
    float ConstantValue = 0.f;
    engine::Handle<FloatVariable> Variable;

    FloatReference() = default;
    explicit FloatReference(float constant) : ConstantValue(constant) {}

    float Value() const;
    operator float() const { return Value(); }
};

}  // namespace com::velmor::core
