/*
 * Captures where a group of transforms starts, then computes and writes their local values for any
 * point t. The vectors are parallel: index i means the same transform in each of them. Curves,
 * enable flags and the scale target are read from the asset on each call, so edits to those show
 * in mid-run, while captured positions and angles do not change.
 */
#include "core/animator/transform_animation.h"

#include <algorithm>

namespace com::velmor::core {

namespace {
using CoreEnums::AxisType;
using engine::Vector3;

float Clamp01(float x) { return std::clamp(x, 0.f, 1.f); }
// The factor is clamped, so a curve that rises above 1 or dips below 0 cannot carry a scale past
// either end.
float Lerp(float a, float b, float k) { return a + (b - a) * Clamp01(k); }

Vector3 Scaled(Vector3 v, const engine::AnimationCurve& x, const engine::AnimationCurve& y,
               const engine::AnimationCurve& z, float t) {
    return {v.x * x.Evaluate(t), v.y * y.Evaluate(t), v.z * z.Evaluate(t)};
}
}  // namespace

TransformAnimation::TransformAnimation(const TransformAnimatorAsset& asset,
                                       const std::vector<engine::Transform*>& list)
    : transforms(list) {
    for (engine::Transform* t : transforms) {
        initialPosition.push_back(t->localPosition());
        // The asset's position and angle are offsets from the current values, whereas its animated
        // scale is used directly as the target.
        animatedPosition.push_back(t->localPosition() + asset.animatedLocalPosition);
        initialEulerAngle.push_back(t->localEulerAngles());
        animatedEulerAngle.push_back(t->localEulerAngles() + asset.animatedLocalEulerAngle);
        initialLocalScale.push_back(asset.initialScalePoint == CoreEnums::InitialScalePoint::Current
                                        ? t->localScale()
                                        : asset.initialLocalScale);
    }
}

Vector3 TransformAnimation::PositionAt(const TransformAnimatorAsset& a, int i, float t) const {
    const bool in = a.transitionTypeForPosition == CoreEnums::TransitionType::TransitionIn;
    if (a.axisTypeForPositionAnimation == AxisType::Seperate) {
        if (in) return animatedPosition[i];
        // Multiplies the start position by the curves instead of blending two positions: a start x
        // of 10 with a curve value of 0.5 gives 5. The curve values are not clamped here.
        return Scaled(initialPosition[i], a.curveForPositionAnimationOnX, a.curveForPositionAnimationOnY,
                      a.curveForPositionAnimationOnZ, t);
    }
    // With a start x of 10 and an offset of 5, TransitionIn runs from 15 to 10 and TransitionOut
    // from 10 to 15. At a curve value of 0.4 they give 13 and 12.
    const Vector3 from = in ? animatedPosition[i] : initialPosition[i];
    const Vector3 to = in ? initialPosition[i] : animatedPosition[i];
    return from + (to - from) * Clamp01(a.curveForPositionAnimation.Evaluate(t));
}

Vector3 TransformAnimation::EulerAngleAt(const TransformAnimatorAsset& a, int i, float t) const {
    // Per-axis curves scale the whole target angle, and the start angle has no separate part. From
    // 30 with an offset of 90, a curve value of 0.5 gives 60 here but 75 with the shared curve
    // below.
    if (a.axisTypeForRotationAnimation == AxisType::Seperate)
        return Scaled(animatedEulerAngle[i], a.curveForLocalEulerAngleAnimationOnX,
                      a.curveForLocalEulerAngleAnimationOnY, a.curveForLocalEulerAngleAnimationOnZ, t);
    return initialEulerAngle[i] +
           (animatedEulerAngle[i] - initialEulerAngle[i]) * Clamp01(a.curveForLocalEulerAngleAnimation.Evaluate(t));
}

Vector3 TransformAnimation::ScaleAt(const TransformAnimatorAsset& a, int i, float t) const {
    const Vector3 from = initialLocalScale[i];
    const Vector3 to = a.animatedLocalScale;
    if (a.axisTypeForScalingAnimation == AxisType::Seperate)
        return {Lerp(from.x, to.x, a.curveForLocalScaleAnimationOnX.Evaluate(t)),
                Lerp(from.y, to.y, a.curveForLocalScaleAnimationOnY.Evaluate(t)),
                Lerp(from.z, to.z, a.curveForLocalScaleAnimationOnZ.Evaluate(t))};
    return from + (to - from) * Clamp01(a.curveForLocalScaleAnimation.Evaluate(t));
}

// Dereferences the stored pointers without a check, so the caller must first make sure that no
// transform was destroyed, as DoAnimation does before each call.
void TransformAnimation::ApplyAt(const TransformAnimatorAsset& a, float t) const {
    for (int i = 0; i < static_cast<int>(transforms.size()); ++i) {
        engine::Transform& transform = *transforms[i];
        if (a.isPositionAnimationEnabled) transform.SetLocalPosition(PositionAt(a, i, t));
        if (a.isRotationAnimationEnabled) transform.SetLocalEulerAngles(EulerAngleAt(a, i, t));
        if (a.isScalingAnimationEnabled) transform.SetLocalScale(ScaleAt(a, i, t));
    }
}

void TransformAnimation::ApplyFinal(const TransformAnimatorAsset& a) const {
    for (int i = 0; i < static_cast<int>(transforms.size()); ++i) {
        engine::Transform& transform = *transforms[i];
        // The steps move local positions, so the start is restored in the same space.
        if (a.isPositionAnimationEnabled) transform.SetLocalPosition(initialPosition[i]);
        // Evaluated at exactly 1 because the timed steps stop short of it: with 1000 ms and 17 ms
        // cycles, the last one is at t = 0.986.
        if (a.isRotationAnimationEnabled) transform.SetLocalEulerAngles(EulerAngleAt(a, i, 1.f));
        if (a.isScalingAnimationEnabled) transform.SetLocalScale(ScaleAt(a, i, 1.f));
    }
}

}  // namespace com::velmor::core
