/*
 * Moves the attached object in two stages. Touch events call GetOldPos and NewPosUpdate, which set
 * the target newPos, and OnTick calls DragFollow, which eases the object towards it. The target
 * comes from the drag plane under the pointer or, failing that, from the touch system's velocity,
 * and is clamped either way. rightLeftAllowed gates both stages. All positions are local to the
 * object's parent.
 */
#include "input/player_right_left_movement.h"

#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "engine/input/input.h"
#include "input/input_mouse_system.h"
#include "input/pointer_on_drag_plane.h"

engine::Handle<PlayerRightLeftMovement> PlayerRightLeftMovement::instance;
ENGINE_STATIC_RESET({ PlayerRightLeftMovement::instance = nullptr; });

namespace {
constexpr float kMaxSideVel = 5.f;
constexpr float kEaseRate = 10.f;
constexpr int kTargetFrameRate = 60;

engine::Vector2 Pointer() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}
}  // namespace

void PlayerRightLeftMovement::OnCreate() { instance = this; }

void PlayerRightLeftMovement::OnStart() {
    GetOldPos();
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
}

void PlayerRightLeftMovement::OnTick() {
    if (rightLeftAllowed) DragFollow();
}

void PlayerRightLeftMovement::SetThePlayerChildAs(engine::SceneObject* go) {
    playerChildSideMove = go;
    // The anchor and target still belong to the previous object, so they are taken again from the
    // new one.
    GetOldPos();
}

// Without a child DragFollow does nothing, so the object stays where easing had brought it, even
// short of the target.
void PlayerRightLeftMovement::ReleasePlayerChildAlone() { playerChildSideMove = nullptr; }

void PlayerRightLeftMovement::GetOldPos() {
    engine::SceneObject* child = playerChildSideMove.get();
    if (!child) return;
    oldPos = child->transform().localPosition();
    if (FollowsPointer()) {
        const auto under = PointerOnDragPlane::LocalPointUnder(Pointer(), child->transform());
        // Keeps the object from jumping to the pointer when grabbed. An object at x 2.0 grabbed at
        // 1.7 gets an offset of 0.3, so a pointer at 2.7 later gives a target of 3.0. If the plane
        // point is unknown, the offset is zero.
        grabOffset_ = under ? oldPos - *under : engine::Vector3::zero();
    }
    if (rightLeftAllowed) {
        // Starts the target at the object itself, so it does not ease towards one left from an
        // earlier drag.
        newPos = oldPos;
        engine::Log::Debug("GotOldPos");
    }
}

void PlayerRightLeftMovement::NewPosUpdate() {
    if (!rightLeftAllowed) return;
    // When the plane point can't be found, control falls through to the velocity method for this
    // call.
    if (FollowsPointer() && TargetUnderPointer()) {
        ClampTarget();
        return;
    }
    InputMouseSystem* input = InputMouseSystem::instance.get();
    if (!input) return;
    const engine::Vector2 v = input->mouseVelocity;
    const float s = dragSensitivity;
    // Adds to the target on each call: a velocity of 0.02 screen widths with a sensitivity of 5
    // moves it by 0.1.
    newPos.x += v.x * s;
    if (dragModeCurrent == DragMode::FrontBack) newPos.z += v.y * s;
    else newPos.y += v.y * s;
    ClampTarget();
}

bool PlayerRightLeftMovement::TargetUnderPointer() {
    engine::SceneObject* child = playerChildSideMove.get();
    if (!child) return false;
    const auto under = PointerOnDragPlane::LocalPointUnder(Pointer(), child->transform());
    // Leaves newPos untouched, so the velocity method continues from the last target.
    if (!under) return false;
    newPos.x = under->x + grabOffset_.x;
    newPos.z = under->z + grabOffset_.z;
    return true;
}

void PlayerRightLeftMovement::ClampTarget() {
    // The reduction is subtracted from both ends, so its x must be negative to raise the minimum:
    // limits (-3, 3) less (-1, 1) give (-2, 2).
    const engine::Vector2 xLimits = maxRightLeftCorrected();
    newPos.x = engine::Clamp(newPos.x, xLimits.x, xLimits.y);
    if (dragModeCurrent == DragMode::FrontBack) {
        newPos.z = engine::Clamp(newPos.z, maxFrontBack.x, maxFrontBack.y);
        // The axis not being dragged is held at local 0, so the object also eases back to 0 on it.
        newPos.y = 0.f;
    } else {
        newPos.y = engine::Clamp(newPos.y, maxFrontBack.x, maxFrontBack.y);
        newPos.z = 0.f;
    }
}

void PlayerRightLeftMovement::DragFollow() {
    engine::SceneObject* child = playerChildSideMove.get();
    if (!child) return;
    engine::Transform& t = child->transform();
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 p = t.localPosition();
    // Covers a share of the remaining gap: a sixth at 60 ticks a second, all of it once a tick
    // lasts 0.1 seconds. The clamp prevents overshoot on longer ticks.
    t.SetLocalPosition(p + (newPos - p) * engine::Clamp01(dt * kEaseRate));
    // A frozen clock has no speed to report; dividing by it would give NaN or infinity.
    sideVel = dt > 0.f ? engine::Clamp((t.localPosition().x - smoothOldPos.x) / dt, -kMaxSideVel, kMaxSideVel) : 0.f;
    // Raised before smoothOldPos is updated, so listeners can still compare the new position with
    // the last one.
    actionOnDragUpdate.Invoke();
    smoothOldPos = t.localPosition();
}

void PlayerRightLeftMovement::EnableRightLeftMovement() {
    // Must be set before GetOldPos, which resets the target only while movement is allowed.
    rightLeftAllowed = true;
    GetOldPos();
}

void PlayerRightLeftMovement::StopDragging() {
    sideVel = 0.f;
    rightLeftAllowed = false;
}

void PlayerRightLeftMovement::DisableRightLeftMovement() { StopDragging(); }
void PlayerRightLeftMovement::FinishLineReachFun() { StopDragging(); }

void PlayerRightLeftMovement::InitialTasks() {
    ResetValues();
    StopDragging();
}

void PlayerRightLeftMovement::ResetIt() { InitialTasks(); }

void PlayerRightLeftMovement::ResetValues() {
    // Cleared together with the object's own position, so the next tick finds no gap to ease over
    // and no jump to report as speed.
    oldPos = newPos = smoothOldPos = engine::Vector3::zero();
    if (engine::SceneObject* child = playerChildSideMove.get())
        child->transform().SetLocalPosition(engine::Vector3::zero());
    if (engine::SceneObject* rot = playerChildLocalRot.get())
        rot->transform().SetLocalRotation(engine::Quaternion::identity());
    sideVel = 0.f;
}
