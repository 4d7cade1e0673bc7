// The bobbing label.
#include "game/presentation/TextEffect.h"

#include <cmath>

#include "engine/scene/Scene.h"

namespace game {

void TextEffect::OnEnable() {
  initialPosition = gameObject().localPosition();
  elapsedTime = 0.0f;
}

// Back to the start, so the next enable does not take a bobbed height as its start.
void TextEffect::OnDisable() {
  gameObject().SetLocalPosition(initialPosition);
}

void TextEffect::Update() {
  elapsedTime += scene().deltaTime();
  gameObject().SetLocalPosition(
      initialPosition +
      engine::Vec3{0.0f, std::sin(elapsedTime * popUpSpeed) * popUpDistance, 0.0f});
}

}  // namespace game
