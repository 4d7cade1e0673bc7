// The timed-effect bar's countdown.
#include "game/presentation/SliderView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiImage.h"

namespace game {

void SliderView::StartSlider(const engine::UiImage* iconImage) {
  if (icon && iconImage != nullptr) icon->SetIcon(iconImage->icon);
  if (image) image->SetFillAmount(1.0f);
  // The fill is the bar's own image, whatever the scene pointed at.
  if (engine::UiImage* own = gameObject().GetComponent<engine::UiImage>()) image = own;
  StartCoroutine(Countdown());
}

engine::Routine SliderView::Countdown() {
  const float start = scene().time();
  const float end = start + duration;
  while (scene().time() < end) {
    if (image) image->SetFillAmount(1.0f - (scene().time() - start) / duration);
    co_await engine::NextFrame{};
  }
  if (image) image->SetFillAmount(0.0f);
}

}  // namespace game
