/*
 * Short-circuits, so canvas groups are consulted only for a switched-on, active widget.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject()); }

}  // namespace engine
