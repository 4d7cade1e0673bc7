// Base of the HUD elements a front end draws or clicks: labels, images, buttons and sliders.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class UiRect;

enum class UiElementKind { Label, Image, Button, Slider };

// Registers with the scene's UiSystem while shown and switched on, so the HUD lists exactly what
// is on screen, in the order it appeared (later ones draw on top).
class UiElement : public Component {
 public:
  explicit UiElement(UiElementKind kind) : kind_(kind) {}

  UiElementKind kind() const { return kind_; }
  // The placement on the same object; null when the element fills its parent's rect.
  UiRect* rect() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  UiElementKind kind_;
};

}  // namespace engine
