/*
 * Moves a model between two places: StartJump stores the ends and asks for an eased value, and
 * each step of it calls PositionTransition. The ends and the height are members shared by all
 * jumps of one object, so its jumps must not overlap: a second one would redirect the first.
 */
#include "rescue/jump_position_transition.h"

#include <utility>

#include "engine/math/quaternion.h"
#include "rescue/eased_move.h"

using engine::Vector3;

void JumpPositionTransition::PositionTransition(float f) {
    if (!from || !to || !charObj) return;
    const float t = engine::Clamp01(f);
    const Vector3 p0 = from->transform().position();
    const Vector3 p1 = to->transform().position();
    // Weighted form of p0 + (p1 - p0) * t: it lands exactly on p1 at the end.
    const Vector3 ground = p0 * (1.f - t) + p1 * t;
    // The curve scales the lift: at a curve value of 0.5, a jump of height 0.3 is 0.15 above the
    // straight line.
    charObj->transform().SetPosition(ground + Vector3::up() * (jumpCuve.Evaluate(f) * jumpHeight));
    charObj->transform().SetRotation(
        engine::Quaternion::Lerp(from->transform().rotation(), to->transform().rotation(), t));
}

void JumpPositionTransition::StartJump(engine::SceneObject* start, engine::SceneObject* end, float speed,
                                       float height, std::function<void()> complete) {
    from = start;
    to = end;
    if (EasedMove::Start(*this, speed, [this](float f) { PositionTransition(f); }, std::move(complete)))
        jumpHeight = height;
}

void JumpPositionTransition::PlaceModelOn(engine::SceneObject* place) {
    if (!place || !charObj) return;
    charObj->transform().SetPositionAndRotation(place->transform().position(), place->transform().rotation());
}
