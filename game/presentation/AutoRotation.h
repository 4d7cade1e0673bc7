// Turns an object steadily about its own axes (the fountain's top).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class AutoRotation : public engine::Component {
 public:
  engine::Vec3 rotationSpeed{0.0f, 10.0f, 0.0f};  // degrees per second about local x, y, z

  void Update() override;
};

}  // namespace game
