#pragma once
#include "engine/scene/component.h"

namespace engine {

// Base of the widgets a player operates. Off when not interactable, or when a canvas group
// above turns interaction off.
class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const;
};

}  // namespace engine
