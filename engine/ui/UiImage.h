// A HUD image: a tinted sprite, optionally filled part way (progress bars, radial timers).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/schedule/Tween.h"
#include "engine/ui/UiElement.h"

namespace engine {

enum class UiFillMethod { None, Horizontal, Radial360 };

// An icon drawn in its rect with a colour whose alpha is its opacity. With a fill method, only
// `fillAmount` of it shows: from the left edge, or clockwise from the top.
class UiImage : public UiElement {
 public:
  UiImage() : UiElement(UiElementKind::Image) {}

  Vec4 color{1.0f};         // rgba, alpha = opacity [Limit: 0..1]
  std::string icon;         // sprite name the front end looks up; empty draws a plain rect
  float fillAmount = 1.0f;  // [Limit: 0..1]
  UiFillMethod fillMethod = UiFillMethod::None;

  void SetIcon(std::string_view name);
  void SetAlpha(float alpha) { color.w = Clamp01(alpha); }
  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

  // Tweens the opacity or the fill; the tween dies with this object.
  Tween DoFade(float to, float duration);
  Tween DoFillAmount(float to, float duration);

  void Describe(Inspector& out) const override;
};

}  // namespace engine
