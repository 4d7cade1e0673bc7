// Keeps a HUD image at the screen edge towards a world object while that object is off screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace game {

// Positions are canvas units (the HUD's reference pixels), so they match the window whatever
// its size; the image is anchored at the canvas's bottom-left. While this script's object is
// hidden or gone the image is hidden too, so a hidden arrow leaves nothing on screen.
class ObjectIndicator : public engine::Component {
 public:
  engine::Ref<engine::UiImage> indicatorImage;      // the pointer on the HUD
  engine::Ref<engine::GameObject> targetObject;     // what it points at
  engine::Ref<engine::Camera> mainCamera;           // empty: the scene's main camera
  engine::Ref<engine::UiRect> canvasRectTransform;  // empty: the screen in HUD units

  void Update() override;
  void OnDisable() override;
  void Describe(engine::Inspector& out) const override;

  void UpdateIndicatorVisibility();
};

}  // namespace game
