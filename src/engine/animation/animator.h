#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool boolValue = false;  // bools, and whether a trigger is set
    float floatValue = 0.f;
    int intValue = 0;
    int triggerCount = 0;  // times SetTrigger was called
};

// Named animation parameters, for the renderer to show and tests to read. There is no state
// graph behind them, so a set trigger stays set until ResetTrigger. A parameter comes into
// being when first set; using one name as two types is refused with a warning.
class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    int triggerCount(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const AnimatorParameter* FindParameter(std::string_view name) const;
    float speed = 1.f;

private:
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterType type);
    std::vector<AnimatorParameter> parameters_;
};

}  // namespace engine
