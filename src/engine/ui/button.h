#pragma once
#include "engine/core/action_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    ActionList<> onClick;
    void OnPointerClick(const PointerEventData& eventData) override;
    // What a click does, for keyboard shortcuts and tests.
    void Press();
};

}  // namespace engine
