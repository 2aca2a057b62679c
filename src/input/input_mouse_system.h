#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

// Turns the primary pointer into the game's touch events, with the finger's travel measured
// in screen widths so that drag speed feels the same on every screen.
class InputMouseSystem : public engine::Component {
public:
    static engine::Handle<InputMouseSystem> instance;

    engine::Vector2 oldPos;
    engine::Vector2 newPos;
    engine::Vector2 mouseProgression;
    engine::Vector2 mouseProgressionWRTScreen;
    engine::Vector2 mouseProgressionLastFrame;
    engine::Vector2 mouseVelocity;
    bool tapped = false;

    engine::ActionList<> actionTouchIn;
    engine::ActionList<> actionTouchHolded;
    engine::ActionList<> actionTouchOut;
    engine::ActionList<> actionSwipeRight;
    engine::ActionList<> actionSwipeLeft;

    bool touchEnabled = false;
    float swipeThreshold = 0.2f;
    bool swipping = false;

    void TouchEnable();
    // Also ends a touch in progress, so a held chunk is let go as if the finger had lifted.
    void TouchDisable();
    bool TouchEnabledOrNot() const { return touchEnabled; }
    bool MouseTappedOrNot() const { return tapped; }

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

private:
    void PollPointer();
};
