// The pickup spinner.
#include "game/presentation/Rotate.h"

#include "engine/scene/Scene.h"

namespace game {

// Multiplies a small turn onto the local rotation each frame: speed 20 over 0.05 s adds 1 degree.
void Rotate::Update() {
  const float degrees = speed * scene().deltaTime();
  engine::GameObject& o = gameObject();
  o.SetLocalRotation(o.localRotation() *
                     glm::angleAxis(glm::radians(degrees), engine::Vec3{0.0f, 1.0f, 0.0f}));
}

}  // namespace game
