// The HUD rays' turn.
#include "game/presentation/RotateUiImage.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace game {

void RotateUiImage::Update() {
  engine::UiImage* target = image;
  engine::UiRect* rect = target != nullptr ? target->rect() : nullptr;
  if (rect == nullptr) return;
  // A rect's angle grows counter-clockwise on screen, so clockwise turns it down.
  const float step = rotationSpeed * scene().deltaTime();
  rect->rotation = std::fmod(rect->rotation + (rotateClockwise ? -step : step), 360.0f);
}

}  // namespace game
