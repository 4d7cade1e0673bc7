// Turns a HUD image about its centre (the rays behind the offer panels).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"

namespace game {

class RotateUiImage : public engine::Component {
 public:
  engine::Ref<engine::UiImage> image;  // empty: nothing turns
  float rotationSpeed = 45.0f;         // degrees per second
  bool rotateClockwise = true;         // as seen on screen

  void Update() override;
};

}  // namespace game
