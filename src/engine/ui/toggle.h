#pragma once
#include "engine/core/action_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace engine {

// A click flips it; onValueChanged hears every change.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ActionList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
