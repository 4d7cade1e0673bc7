// Opacity and interactivity for a whole HUD panel and everything under it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/schedule/Tween.h"

namespace engine {

// Multiplies the opacity of every element at or below its object; while not interactable, not
// blocking raycasts, or fully transparent, no button under it can be clicked.
class UiCanvasGroup : public Component {
 public:
  float alpha = 1.0f;  // [Limit: 0..1]
  bool interactable = true;
  bool blocksRaycasts = true;

  // Tweens the opacity; the tween dies with this object.
  Tween DoFade(float to, float duration);

  void Describe(Inspector& out) const override;
};

}  // namespace engine
