#pragma once
#include <memory>

#include "core/batched_update/batched_update_thread.h"
#include "core/variables/float_reference.h"
#include "engine/core/action_list.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace Orvane::Toolset::RaycastEvent {

// Casts a ray every tick while raycasting is on and reports each hit. What the ray is, and what
// a hit, a start and an end mean, is up to the derived class.
class RaycastEvent : public engine::Component {
public:
    engine::ActionList<> OnRaycastingStartEvent;
    engine::ActionList<> OnRaycastingEndEvent;
    engine::ActionList<engine::RaycastHit> OnRaycastHitEvent;

    int _rayCastingLayer = engine::Physics::DefaultRaycastLayers;
    com::velmor::core::FloatReference _maxDistanceForRay{100.f};

    void StartRayCasting();
    void StopRaycasting();
    bool IsRaycasting() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual engine::Ray GetRay() = 0;
    virtual void OnRaycastHit(engine::RaycastHit hit) = 0;
    virtual void OnRaycastingStart() = 0;
    virtual void OnRaycastingEnd() = 0;

private:
    void Raycaster();
    std::unique_ptr<com::velmor::core::BatchedUpdateThread> _updateThreadForRayCasting;
};

}  // namespace Orvane::Toolset::RaycastEvent
