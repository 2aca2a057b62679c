#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace com::velmor::gameplay::service {

// The process-wide source of touch events: while enabled, every current touch of the frame goes
// to one of three lists by its phase, with its place in the frame's touch list.
class GlobalTouchController : public engine::Component {
public:
    using OnTouchDownEvent = engine::ActionList<engine::Vector3, int>;
    using OnTouchEvent = engine::ActionList<engine::Vector3, int>;
    using OnTouchUpEvent = engine::ActionList<engine::Vector3, int>;

    bool enableOnAwake = true;
    static engine::Handle<GlobalTouchController> Instance;
    OnTouchDownEvent OnTouchDown;
    OnTouchEvent OnTouch;
    OnTouchUpEvent OnTouchUp;

    void EnableTouchController();
    void DisableTouchController(bool t_ResetTouchEvents);

    void OnCreate() override;
    void OnTick() override;
};

}  // namespace com::velmor::gameplay::service
