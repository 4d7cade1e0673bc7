// HUD sliders.
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Clamps the value on both write and read, so a range changed later still holds without another
// SetValue call.
float UiSlider::value() const {
  // std::clamp needs ordered bounds; a reversed range reads as minValue.
  return maxValue >= minValue ? std::clamp(value_, minValue, maxValue) : minValue;
}

void UiSlider::SetValue(float value) {
  assert(maxValue >= minValue && "UiSlider: maxValue is below minValue; set the range first");
  value_ = maxValue >= minValue ? std::clamp(value, minValue, maxValue) : minValue;
}

float UiSlider::normalizedValue() const {
  const float range = maxValue - minValue;
  // In 10..20 a value of 15 gives 0.5.
  return range > 0.0f ? (value() - minValue) / range : 0.0f;
}

void UiSlider::Describe(Inspector& out) const {
  out.Field("value", value());
  out.Field("minValue", minValue);
  out.Field("maxValue", maxValue);
}

}  // namespace engine
