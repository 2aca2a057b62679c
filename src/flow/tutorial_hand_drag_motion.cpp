/*
 * Places the hand on each tick between two projected screen points, the target's position and that
 * position plus the drag offset. PoseAt turns the elapsed time into a share of that path and a
 * pressed flag, which shrinks the hand.
 */
#include "flow/tutorial_hand_drag_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

TutorialHandDragMotion::Pose TutorialHandDragMotion::PoseAt(float phase) {
    // Press (0.15), slide with an ease (0.5), hold (0.1), lift and drift back (0.25).
    phase -= std::floor(phase);
    if (phase < 0.15f) return {0.f, phase > 0.08f};
    if (phase < 0.65f) {
        // Phase 0.275 gives t = 0.25 and a share of about 0.16, a slow start; phase 0.4 gives
        // exactly half.
        const float t = (phase - 0.15f) / 0.5f;
        return {t * t * (3.f - 2.f * t), true};
    }
    if (phase < 0.75f) return {1.f, true};
    return {1.f - (phase - 0.75f) / 0.25f, false};
}

void TutorialHandDragMotion::OnTick() {
    // Unscaled, so the hand keeps moving while the time scale is 0.
    elapsed_ += engine::Time::unscaledDeltaTime();
    engine::SceneObject* dragged = target.get();
    engine::Camera* camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!dragged || !camera || !rect) return;
    // A cycle of zero or less holds the hand unpressed at the target.
    const Pose pose = PoseAt(cycleSeconds > 0.f ? elapsed_ / cycleSeconds : 0.f);
    const engine::Vector3 from = dragged->transform().position();
    const engine::Vector3 a = camera->WorldToScreenPoint(from);
    const engine::Vector3 b = camera->WorldToScreenPoint(from + dragOffset);
    rect->anchorMin = rect->anchorMax = {0.f, 0.f};
    // In the canvas's design pixels, as a widget's offsets are.
    const float k = engine::Canvas::ScaleOf(gameObject());
    // At a canvas scale of 2, a screen x of 300 becomes 150.
    rect->anchoredPosition = engine::Vector2{a.x + (b.x - a.x) * pose.along, a.y + (b.y - a.y) * pose.along} * (1.f / k);
    const float scale = pose.pressed ? 0.88f : 1.f;
    transform().SetLocalScale({scale, scale, 1.f});
}
