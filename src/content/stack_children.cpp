/*
 * Recomputes the children's vertical positions every late tick, so added or removed children are
 * picked up.
 */
#include "content/stack_children.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace content {

void StackChildren::OnLateTick() {
    const engine::Transform& t = gameObject().transform();
    // At spacing 110 the third child sits at -220; one without a RectTransform still uses up its
    // slot.
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* rect = t.GetChild(i)->gameObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = -spacing * static_cast<float>(i);
}

}  // namespace content
