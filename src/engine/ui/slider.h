#pragma once
#include "engine/core/action_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace engine {

// A value within [minValue, maxValue]; a press sets it from where the pointer falls along the
// slider's width. onValueChanged hears every change, not a value set to what it already is.
class Slider : public Selectable, public IPointerDownHandler {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    ActionList<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    // 0..1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& eventData) override;

private:
    float Constrain(float v) const;
    float value_ = 0.f;
};

}  // namespace engine
