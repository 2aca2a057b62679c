#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// Which local axis the finger's vertical movement drives.
enum class DragMode : int {
    UpDown = 0,     // local y
    FrontBack = 1,  // local z: dragging in the grid plane
};

// The drag mover: eases one attached object after the finger, inside limits on its local
// position. The finger moves a target; the object follows the target every tick.
class PlayerRightLeftMovement : public engine::Component {
public:
    static engine::Handle<PlayerRightLeftMovement> instance;

    DragMode dragModeCurrent = DragMode::FrontBack;
    engine::Handle<engine::SceneObject> playerChildLocalRot;
    engine::Handle<engine::SceneObject> playerChildSideMove;
    engine::Vector2 maxRightLeft;      // (min, max) of local x
    engine::Vector2 maxFrontBack;      // (min, max) of local z, or local y in UpDown mode
    engine::Vector2 maxLimitReduction;
    engine::Vector3 oldPos;
    engine::Vector3 newPos;
    float sideVel = 0.f;
    engine::Vector3 smoothOldPos;
    float dragSensitivity = 1.f;
    // Designer-set: in FrontBack mode the target is the point of the drag plane under the
    // pointer (kept at the offset it had when grabbed), so the object stays under the finger
    // whatever the camera and window size, also after the finger leaves the limits and comes
    // back. Off: the finger's movement times dragSensitivity moves the target.
    bool followPointerOnPlane = false;
    engine::ActionList<> actionOnDragUpdate;
    bool rightLeftAllowed = false;

    engine::Vector2 maxRightLeftCorrected() const { return maxRightLeft - maxLimitReduction; }

    void SetThePlayerChildAs(engine::SceneObject* go);
    void ReleasePlayerChildAlone();
    void GetOldPos();
    void NewPosUpdate();
    void DragFollow();
    void EnableRightLeftMovement();
    void DisableRightLeftMovement();
    void FinishLineReachFun();
    void InitialTasks();
    void ResetIt();
    void ResetValues();
    void SetMaxRightLeftTo(engine::Vector2 limits) { maxRightLeft = limits; }
    void SetMaxFrontBackTo(engine::Vector2 limits) { maxFrontBack = limits; }
    void MaxLimitReductionTo(engine::Vector2 reduction) { maxLimitReduction = reduction; }
    float GetSideVel() const { return sideVel; }

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

private:
    void StopDragging();
    bool FollowsPointer() const { return followPointerOnPlane && dragModeCurrent == DragMode::FrontBack; }
    // Sets newPos x and z from the pointer; false when the pointer's point on the plane is unknown.
    bool TargetUnderPointer();
    void ClampTarget();

    engine::Vector3 grabOffset_;  // object's local position minus the plane point under the pointer
};
