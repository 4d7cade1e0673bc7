// The steady spinner.
#include "game/presentation/AutoRotation.h"

#include "engine/scene/Scene.h"

namespace game {

void AutoRotation::Update() {
  engine::GameObject& o = gameObject();
  o.SetLocalRotation(o.localRotation() * engine::EulerDegrees(rotationSpeed * scene().deltaTime()));
}

}  // namespace game
