#pragma once
#include "engine/core/handle.h"
#include "engine/curve/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// Lowers the camera rig from its high play view to a low close view once the boat reaches
// the bear.
class CamPositionChanger : public engine::Component {
public:
    static engine::Handle<CamPositionChanger> instance;

    engine::Handle<engine::SceneObject> camParent;   // designer-set: the rig that moves
    engine::Handle<engine::SceneObject> upPosRef;    // designer-set: the high view
    engine::Handle<engine::SceneObject> downPosref;  // designer-set: the low view
    engine::Vector3 tarPos;
    engine::Quaternion tarRot;
    engine::AnimationCurve ac = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);

    void GoUpPos();
    void SnapToTarget();
    void CamFromUpToDown(float v);
    void GoDownPosStart();

    void OnCreate() override;
    void OnStart() override;

private:
    // Counts descents, so that a descent still running when the level starts again in the
    // same scene stops moving the rig.
    int descent_ = 0;
    bool descended_ = false;
};
