#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;

// Ordinary components tick at 0; lower ticks first.
constexpr int kTickPriorityDefault = 0;

// Behaviour attached to a SceneObject. The engine calls the hooks; a hook that throws is
// caught and logged, and the other components still run.
class Component : public Object {
public:
    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Runs the routine synchronously to its first suspension, then resumes it from the frame loop.
    // Returns an empty id (and logs an error) when this component's object is inactive.
    RoutineId StartRoutine(SteppedRoutine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;

    // Lower runs earlier in every phase of the frame.
    virtual int TickPriority() const { return kTickPriorityDefault; }

    // Hooks. The per-frame ones mark themselves idle when they reach this base, so the engine
    // stops calling a phase the component does not override; an override must not call them.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnTick() { idleHooks_ |= kIdleTick; }
    virtual void OnLateTick() { idleHooks_ |= kIdleLateTick; }
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnOverlayDraw() { idleHooks_ |= kIdleOverlayDraw; }
    virtual void OnValidate() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;
    static constexpr unsigned char kIdleTick = 1, kIdleLateTick = 2, kIdleOverlayDraw = 4;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;   // OnCreate ran
    bool enableCalled_ = false;
    bool started_ = false;
    bool routinesStarted_ = false;  // only then can it have routines to stop
    unsigned char idleHooks_ = 0;
    long long sequence_ = 0;  // creation order
    int tickPriority_ = kTickPriorityDefault;  // as read when it last joined the frame's lists
};

}  // namespace engine

#include "engine/scene/scene_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
}  // namespace engine
