#pragma once
#include "engine/animation/animator.h"
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

// An on-screen button that acts the moment the finger lands on it, not when it lifts.
class SoftTouchButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::ActionList<> ActionButtonFun;
    engine::Handle<engine::Animator> buttonAnim;  // may be none
    bool touched = false;

    void OnCreate() override { touched = false; }
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData&) override {}
};
