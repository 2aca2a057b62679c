/*
 * Hangs the paddle under the hand or the boat place and then eases it onto its new parent.
 * ParentTo records the local pose as the start, and LocalPosRotSet shrinks it to zero offset and
 * no rotation over 1 / 2 = 0.5 s.
 */
#include "rescue/paddle_parent_changer.h"

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "rescue/eased_move.h"

engine::Handle<PaddleParentChanger> PaddleParentChanger::instance;
ENGINE_STATIC_RESET({ PaddleParentChanger::instance = nullptr; });

namespace {
constexpr float kPaddleMoveSpeed = 2.f;
}

void PaddleParentChanger::OnCreate() { instance = this; }

void PaddleParentChanger::ParentToHand() { ParentTo(playerHandPos.get()); }
void PaddleParentChanger::ParentToBoat() { ParentTo(boatPos.get()); }

void PaddleParentChanger::ParentTo(engine::SceneObject* place) {
    if (!paddleHolder || !place) {
        engine::Log::Warning("PaddleParentChanger: paddleHolder, boatPos and playerHandPos must all be set");
        return;
    }
    engine::Transform& paddle = paddleHolder->transform();
    paddle.SetParent(&place->transform(), true);
    // Read only after SetParent, because the offset to be eased away is the one relative to the
    // new parent.
    fromPos = paddle.localPosition();
    fromRot = paddle.localRotation();
    EasedMove::Start(*this, kPaddleMoveSpeed, [this](float f) { LocalPosRotSet(f); });
}

void PaddleParentChanger::LocalPosRotSet(float f) {
    if (!paddleHolder) return;
    engine::Transform& paddle = paddleHolder->transform();
    // At f = 0.25 three quarters of the starting offset are left, and at 1 the paddle sits exactly
    // on its parent.
    paddle.SetLocalPosition(fromPos * (1.f - engine::Clamp01(f)));
    paddle.SetLocalRotation(engine::Quaternion::Lerp(fromRot, engine::Quaternion::identity(), f));
}
