// The off-screen pointer's placement.
#include "game/tutorial/ObjectIndicator.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace game {

// Projects the target into the camera's viewport each frame, where 0 to 1 spans the screen in x
// and y. The image is hidden while the target is in view; otherwise it is shown at the projected
// point, clamped to the canvas.
void ObjectIndicator::Update() {
  UpdateIndicatorVisibility();
}

void ObjectIndicator::UpdateIndicatorVisibility() {
  engine::UiImage* image = indicatorImage;
  engine::GameObject* target = targetObject;
  engine::Camera* camera = mainCamera ? mainCamera.get() : scene().mainCamera();
  if (image == nullptr) return;
  if (target == nullptr || camera == nullptr) {  // nothing left to point at
    image->gameObject().SetActive(false);
    return;
  }
  const engine::Vec3 v = camera->WorldToViewportPoint(target->position());
  engine::GameObject& shown = image->gameObject();
  // The bounds are strict: a target exactly on an edge, or with a depth of 0 or less, counts as
  // off screen.
  if (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f) {
    if (shown.activeSelf()) shown.SetActive(false);
    return;
  }
  if (!shown.activeSelf()) shown.SetActive(true);
  // Without a canvas rect, the canvas is the screen measured in HUD units.
  const engine::UiSystem& ui = scene().ui();
  const engine::Vec2 canvas =
      canvasRectTransform ? canvasRectTransform->size : ui.screenSize / ui.ScaleFactor();
  if (engine::UiRect* rect = image->rect()) {
    // On a 1000 by 500 canvas, a viewport point of (1.5, 0.4) gives x 1500, clamped to 1000, and y
    // 200: a spot on the right edge.
    rect->anchoredPosition = {std::clamp(v.x * canvas.x, 0.0f, canvas.x),
                              std::clamp(v.y * canvas.y, 0.0f, canvas.y)};
  }
}

void ObjectIndicator::OnDisable() {
  if (engine::UiImage* image = indicatorImage) image->gameObject().SetActive(false);
}

void ObjectIndicator::Describe(engine::Inspector& out) const {
  engine::UiImage* image = indicatorImage;
  if (image == nullptr) return;
  out.Field("imageShown", image->gameObject().activeInHierarchy());
  if (const engine::UiRect* rect = image->rect()) {
    out.Field("imagePosition", engine::Vec3{rect->anchoredPosition, 0.0f});
  }
}

}  // namespace game
