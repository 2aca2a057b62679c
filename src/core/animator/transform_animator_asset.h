#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/animator/controller_for_dynamic_animation.h"
#include "core/animator/core_enums.h"
#include "engine/core/data_asset.h"
#include "engine/curve/animation_curve.h"
#include "engine/math/vector.h"

namespace com::velmor::core {

using OnAnimationEndCallback = std::function<void()>;

// A reusable designer-made animation of local position, rotation and scale, shaped by curves.
// The asset is shared, so its running requests span every scene that uses it.
class TransformAnimatorAsset : public engine::DataAsset {
public:
    using ControllerForDynamicAnimation = core::ControllerForDynamicAnimation;
    static constexpr int kCycleLengthMilliseconds = 17;

    bool isPositionAnimationEnabled = false;
    bool isRotationAnimationEnabled = false;
    bool isScalingAnimationEnabled = false;
    float durationOfAnimation = 1.f;

    CoreEnums::AxisType axisTypeForPositionAnimation = CoreEnums::AxisType::OneForAll;
    CoreEnums::TransitionType transitionTypeForPosition = CoreEnums::TransitionType::TransitionIn;
    engine::Vector3 animatedLocalPosition{};
    engine::AnimationCurve curveForPositionAnimation;
    engine::AnimationCurve curveForPositionAnimationOnX, curveForPositionAnimationOnY, curveForPositionAnimationOnZ;

    CoreEnums::AxisType axisTypeForRotationAnimation = CoreEnums::AxisType::OneForAll;
    engine::Vector3 animatedLocalEulerAngle{};
    engine::AnimationCurve curveForLocalEulerAngleAnimation;
    engine::AnimationCurve curveForLocalEulerAngleAnimationOnX, curveForLocalEulerAngleAnimationOnY,
        curveForLocalEulerAngleAnimationOnZ;

    CoreEnums::AxisType axisTypeForScalingAnimation = CoreEnums::AxisType::OneForAll;
    CoreEnums::InitialScalePoint initialScalePoint = CoreEnums::InitialScalePoint::Current;
    engine::Vector3 initialLocalScale{};
    engine::Vector3 animatedLocalScale{};
    engine::AnimationCurve curveForLocalScaleAnimation;
    engine::AnimationCurve curveForLocalScaleAnimationOnX, curveForLocalScaleAnimationOnY,
        curveForLocalScaleAnimationOnZ;

    // Refused with a warning (and no end call) while one of the transforms is animated by this
    // asset. The first step runs inside this call.
    void DoAnimate(const std::vector<engine::Transform*>& listOfTransforms, OnAnimationEndCallback OnAnimationEnd);

    const std::vector<std::shared_ptr<ControllerForDynamicAnimation>>& ListOfDynamicAnimation() const {
        return _listOfDynamicAnimation;
    }

private:
    friend struct TransformAnimation;
    bool IsAnyTransformAlreadyAnimating(const std::vector<engine::Transform*>& listOfTransforms) const;
    void OnRemovingAnimationFromTheList(const ControllerForDynamicAnimation* dynamicAnimation,
                                        const OnAnimationEndCallback& OnAnimationEnd);

    std::vector<std::shared_ptr<ControllerForDynamicAnimation>> _listOfDynamicAnimation;
};

}  // namespace com::velmor::core
