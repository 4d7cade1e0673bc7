// Spins an object about its own up axis (the power-up pickups' meshes).
#pragma once

#include "engine/scene/Component.h"

namespace game {

class Rotate : public engine::Component {
 public:
  float speed = 20.0f;  // degrees per second

  void Update() override;
};

}  // namespace game
