// A text label of the HUD (money counters, prices, world-anchored pop-ups).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiElement.h"

namespace engine {

enum class UiTextAlignment { Left, Center, Right };

// Text drawn in its rect. A label whose UiRect is world-space follows its object on screen.
class UiLabel : public UiElement {
 public:
  UiLabel() : UiElement(UiElementKind::Label) {}

  std::string text;
  Vec4 color{1.0f};        // rgba [Limit: 0..1]
  float fontSize = 36.0f;  // reference pixels [Limit: > 0]
  UiTextAlignment alignment = UiTextAlignment::Center;

  // Leaves the string alone when it already reads `value`, so per-frame refreshes cost nothing.
  void SetText(std::string_view value);
  // Writes a whole number without building a temporary string.
  void SetNumber(long long value);

  void Describe(Inspector& out) const override;
};

}  // namespace engine
