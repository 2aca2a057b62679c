#include "rescue/jump_position_transition.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "flow/smooth_gain_values_manager.h"

using engine::Vector3;

void JumpPositionTransition::PositionTransition(float f) {
    if (!from || !to || !charObj) return;
    const float t = engine::Clamp01(f);
    const Vector3 p0 = from->transform().position();
    const Vector3 p1 = to->transform().position();
    // Weighted form of p0 + (p1 - p0) * t: it lands exactly on p1 at the end.
    const Vector3 ground = p0 * (1.f - t) + p1 * t;
    charObj->transform().SetPosition(ground + Vector3::up() * (jumpCuve.Evaluate(f) * jumpHeight));
    charObj->transform().SetRotation(
        engine::Quaternion::Lerp(from->transform().rotation(), to->transform().rotation(), t));
}

void JumpPositionTransition::StartJump(engine::SceneObject* start, engine::SceneObject* end, float speed,
                                       float height, std::function<void()> complete) {
    from = start;
    to = end;
    SmoothGainValuesManager* pool = SmoothGainValuesManager::instance.get();
    if (!pool) {
        engine::Log::Error(gameObject().name + ": no SmoothGainValuesManager in the scene; no jump");
        return;
    }
    engine::Handle<JumpPositionTransition> self = this;
    pool->TransitionValueSetTo(
        0.f, 1.f, nullptr,
        [self](float f) {
            if (self) self->PositionTransition(f);
        },
        std::move(complete), speed, 0.f, 0.f);
    jumpHeight = height;
}

void JumpPositionTransition::PlaceModelOn(engine::SceneObject* place) {
    if (!place || !charObj) return;
    charObj->transform().SetPositionAndRotation(place->transform().position(), place->transform().rotation());
}
