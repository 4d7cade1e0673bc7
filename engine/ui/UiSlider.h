// A HUD slider or progress bar: a value between a minimum and a maximum.
#pragma once

#include "engine/ui/UiElement.h"

namespace engine {

// The value always reads inside [minValue, maxValue], also after the range changes.
class UiSlider : public UiElement {
 public:
  UiSlider() : UiElement(UiElementKind::Slider) {}

  float minValue = 0.0f;
  float maxValue = 1.0f;  // [Limit: >= minValue]

  float value() const;
  void SetValue(float value);
  // Where the value sits in the range, 0..1 (0 for an empty range).
  float normalizedValue() const;

  void Describe(Inspector& out) const override;

 private:
  float value_ = 0.0f;
};

}  // namespace engine
