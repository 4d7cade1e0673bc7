// Turns an object steadily about its own axes (the fountain's top).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class AutoRotation : public engine::Component {
 public:
  engine::Vec3 rotationSpeed{0.0f, 10.0f, 0.0f};  // degrees per second about local x, y, z

  void Update() override;

 private:
  // One frame's turn and the angles it was made from: frames of one length at one speed turn
  // by the same quaternion, which need not be built from the angles again.
  bool hasStep_ = false;
  engine::Vec3 stepDegrees_{0.0f};
  engine::Quat step_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
