#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/scene/component.h"
#include "flow/smooth_gain_a_value.h"

// The scene's pool of eased values: a request runs on the first idle member, and a new member
// is copied from the template only when every member is busy.
class SmoothGainValuesManager : public engine::Component {
public:
    static engine::Handle<SmoothGainValuesManager> instance;

    // Designer-set: builds one pool member (an object carrying a SmoothGainAValue).
    engine::TemplateObject smoothGainAValue;
    // The pool, in order of creation; it only grows.
    std::vector<engine::Handle<SmoothGainAValue>> smoothGainValuesList;

    void TransitionValueSetTo(float fromValue, float tarValue, SmoothGainAValue::Callback start,
                              SmoothGainAValue::ValueCallback run, SmoothGainAValue::Callback complete,
                              float speed, float delay, float progression);

    void OnCreate() override;
    void OnTick() override;

private:
    SmoothGainAValue* AddPoolMember();
    void StartDebugTransition();

    SmoothGainAValue::Callback debugStart_;
    SmoothGainAValue::ValueCallback debugRun_;
    SmoothGainAValue::Callback debugComplete_;
};
