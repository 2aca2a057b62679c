/*
 * Folds the settings of the enabled groups on an object and its ancestors, starting from 1 or
 * true, so an object under no group is fully opaque and interactive.
 */
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {
template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
    for (const SceneObject* o = &object; o; o = o->parentObject())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) f(*g);
}
}  // namespace

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float a = 1.f;
    // Alpha 0.5 inside 0.5 gives 0.25; for the flags below, one false decides.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
