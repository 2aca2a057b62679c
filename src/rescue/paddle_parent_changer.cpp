#include "rescue/paddle_parent_changer.h"

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/smooth_gain_values_manager.h"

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
    fromPos = paddle.localPosition();
    fromRot = paddle.localRotation();
    SmoothGainValuesManager* pool = SmoothGainValuesManager::instance.get();
    if (!pool) {
        engine::Log::Error("PaddleParentChanger: no SmoothGainValuesManager in the scene; the paddle stays put");
        return;
    }
    engine::Handle<PaddleParentChanger> self = this;
    pool->TransitionValueSetTo(
        0.f, 1.f, nullptr,
        [self](float f) {
            if (self) self->LocalPosRotSet(f);
        },
        nullptr, kPaddleMoveSpeed, 0.f, 0.f);
}

void PaddleParentChanger::LocalPosRotSet(float f) {
    if (!paddleHolder) return;
    engine::Transform& paddle = paddleHolder->transform();
    paddle.SetLocalPosition(fromPos * (1.f - engine::Clamp01(f)));
    paddle.SetLocalRotation(engine::Quaternion::Lerp(fromRot, engine::Quaternion::identity(), f));
}
