// Bobs a label up and down on a sine (the power-up pickups' labels).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// Bobs about its local position at enable, so a pooled pickup placed anew each spawn carries
// its label along instead of leaving it where the last spawn stood.
class TextEffect : public engine::Component {
 public:
  float popUpDistance = 1.0f;  // world units above and below the start
  float popUpSpeed = 1.0f;     // radians of the sine per second

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Vec3 initialPosition{0.0f};
  float elapsedTime = 0.0f;
};

}  // namespace game
