/*
 * Scales a widget's own alpha by that of its groups.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"

namespace engine {

float Graphic::effectiveAlpha() const { return color.a * CanvasGroup::AlphaOf(gameObject()); }

}  // namespace engine
