/*
 * Keeps animation parameters in one list searched by name. Setters go through Writable, which
 * finds, creates or refuses a parameter; getters go through FindParameter and fall back to false
 * or zero when the name is missing or has another type. Reading therefore never creates a
 * parameter or logs a warning.
 */
#include "engine/animation/animator.h"

#include "engine/log/log.h"

namespace engine {

// The pointer is good only until a new parameter is added, since the vector may then move its
// elements.
const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Returns null on a type clash, so callers must test the result. After SetFloat("pace", 1),
// SetInteger("pace", 2) warns and leaves the float at 1.
AnimatorParameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    for (auto& p : parameters_) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        Log::Warning("Animator: parameter '" + std::string(name) + "' is of another type", this);
        return nullptr;
    }
    AnimatorParameter p;
    p.name = std::string(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return &parameters_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Writable(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* p = FindParameter(name);
    // Triggers keep their state in boolValue too; without the type test a set trigger would read
    // as a true bool.
    return p && p->type == AnimatorParameterType::Bool && p->boolValue;
}

void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = true;
        // Counts calls, not changes: two calls before a reset leave the trigger set once with a
        // count of 2.
        ++p->triggerCount;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    // Leaves triggerCount alone; an unknown name is created as an unset trigger.
    if (auto* p = Writable(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto* p = FindParameter(name);
    return p && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

int Animator::triggerCount(std::string_view name) const {
    const auto* p = FindParameter(name);
    return p && p->type == AnimatorParameterType::Trigger ? p->triggerCount : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Writable(name, AnimatorParameterType::Float)) p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const auto* p = FindParameter(name);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Writable(name, AnimatorParameterType::Int)) p->intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const auto* p = FindParameter(name);
    return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

}  // namespace engine
