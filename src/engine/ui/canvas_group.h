#pragma once
#include "engine/scene/component.h"

namespace engine {

// Fades and gates a whole subtree of widgets; nested groups multiply their alpha.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Combined over the object and its ancestors (enabled groups only).
    static float AlphaOf(const SceneObject& object);
    static bool InteractableOf(const SceneObject& object);
    static bool BlocksRaycastsOf(const SceneObject& object);
};

}  // namespace engine
