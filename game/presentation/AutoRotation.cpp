// The steady spinner.
#include "game/presentation/AutoRotation.h"

#include <cstring>

#include "engine/scene/Scene.h"

namespace game {

void AutoRotation::Update() {
  engine::GameObject& o = gameObject();
  const engine::Vec3 degrees = rotationSpeed * scene().deltaTime();
  // Bits, not ==: a -0 angle may build another quaternion than a 0 one.
  if (!hasStep_ || std::memcmp(&degrees, &stepDegrees_, sizeof degrees) != 0) {
    stepDegrees_ = degrees;
    step_ = engine::EulerDegrees(degrees);
    hasStep_ = true;
  }
  o.SetLocalRotation(o.localRotation() * step_);
}

}  // namespace game
