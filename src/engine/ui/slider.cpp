/*
 * Presses and normalized values all end in SetValue, where Constrain limits the number and
 * listeners are told.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::Constrain(float v) const {
    // NaN yields the current value, so SetValue sees no change and stays silent.
    if (std::isnan(v)) return value_;
    // Sorted so that a reversed range such as 10 to 0 still clamps to 0..10.
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float next = Constrain(v);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return InverseLerp(minValue, maxValue, value_); }

void Slider::SetNormalizedValue(float t) { SetValue(engine::Lerp(minValue, maxValue, t)); }

void Slider::OnPointerDown(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    const Rect r = RectTransform::ScreenRectOf(gameObject());
    // A slider without width has no position to measure and would divide by zero.
    if (r.width <= 0.f) return;
    SetNormalizedValue((eventData.position.x - r.x) / r.width);
}

}  // namespace engine
