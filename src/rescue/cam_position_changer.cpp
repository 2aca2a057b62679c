#include "rescue/cam_position_changer.h"

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/game_states_control.h"
#include "rescue/eased_move.h"

engine::Handle<CamPositionChanger> CamPositionChanger::instance;
ENGINE_STATIC_RESET({ CamPositionChanger::instance = nullptr; });

namespace {
constexpr float kDescentSpeed = 0.15f;
}

void CamPositionChanger::OnCreate() { instance = this; }

void CamPositionChanger::OnStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (machine && machine->menuIdle) machine->menuIdle->actionOnStateTrigger.Add(this, &CamPositionChanger::GoUpPos);
}

void CamPositionChanger::GoUpPos() {
    if (!upPosRef) {
        engine::Log::Warning("CamPositionChanger: upPosRef is not set");
        return;
    }
    tarPos = upPosRef->transform().position();
    tarRot = upPosRef->transform().rotation();
    // The scene places the rig at the high view; only after a descent in this scene (a level
    // played again in place) does it have to be brought back.
    if (descended_) {
        ++descent_;
        descended_ = false;
        SnapToTarget();
    }
}

void CamPositionChanger::SnapToTarget() {
    if (!camParent) return;
    camParent->transform().SetPositionAndRotation(tarPos, tarRot);
}

void CamPositionChanger::CamFromUpToDown(float v) {
    if (!upPosRef || !downPosref) return;
    const float a = engine::Clamp01(ac.Evaluate(v));
    const engine::Transform& up = upPosRef->transform();
    const engine::Transform& down = downPosref->transform();
    // Weighted form of up + (down - up) * a: it lands exactly on the low pose at the end.
    tarPos = up.position() * (1.f - a) + down.position() * a;
    tarRot = engine::Quaternion::Lerp(up.rotation(), down.rotation(), a);
    SnapToTarget();
}

void CamPositionChanger::GoDownPosStart() {
    const int descent = ++descent_;
    descended_ = EasedMove::Start(*this, kDescentSpeed, [this, descent](float v) {
        if (descent_ == descent) CamFromUpToDown(v);
    });
}
