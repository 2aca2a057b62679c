#pragma once
#include "engine/core/action_list.h"
#include "engine/scene/component.h"

// Tap picking: on touch-in, hands a tapped ice chunk to the drag mover and tells it it was picked.
class RaycastManage : public engine::Component {
public:
    bool raycastAllowed = false;
    engine::ActionList<> actionOnRaycastHit;

    void RaycastOnClick();
    void EnableRayCastClick() { raycastAllowed = true; }
    void DisbleRayCastClick() { raycastAllowed = false; }

    void OnStart() override;
};
