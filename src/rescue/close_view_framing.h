#pragma once
#include <array>

#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Camera;
}

// Keeps the camera's low view on the current level's celebration: the boat back at its start
// and both figures on their dancing spots, whole, in the lower part of the screen where the
// result panel leaves room. Levels start on different sides of the board and screens differ in
// shape, so one fixed low pose cuts the figures off on some of them.
class CloseViewFraming : public engine::Component {
public:
    engine::Handle<engine::SceneObject> lowPose;  // designer-set: the pose the descent ends on

    float pitchDegrees = 38.f;       // how steeply the low view looks down
    float closestDistance = 3.5f;    // never nearer than this to the celebration's centre
    float farthestDistance = 14.f;   // give up widening the view past this
    float centreScreenHeight = 0.27f;  // where the celebration's centre sits, as a share of the height
    float topScreenHeight = 0.47f;     // nothing of it above this share: the result panel is there
    float bottomScreenHeight = 0.05f;  // nor below this one
    float sideMargin = 0.08f;          // share of the width kept clear at either side

    // Places `lowPose` for the current level and screen; false when there is nothing to frame.
    bool Frame();

    void OnLateTick() override;

private:
    // Everything a placing is worked out from, and the low pose as it stood after it: the same
    // again, to the bit, would place the pose exactly where it already is.
    using Inputs = std::array<float, 48>;
    Inputs InputsNow(const engine::Camera& camera, const std::array<engine::Vector3, 3>& stage, int stageCount) const;
    Inputs placedFrom_{};
    bool placed_ = false;
};
