// HUD images.
#include "engine/ui/UiImage.h"

#include "engine/scene/Scene.h"

namespace engine {

// Stores the icon name and starts tweens on the single float that holds the opacity or the fill.
void UiImage::SetIcon(std::string_view name) {
  if (icon == name) return;
  icon.assign(name);
}

// Unlike SetAlpha, this does not clamp the target, so pass 0..1.
Tween UiImage::DoFade(float to, float duration) {
  return scene().tweens().DoFloat(gameObject(), color.w, to, duration);
}

Tween UiImage::DoFillAmount(float to, float duration) {
  return scene().tweens().DoFloat(gameObject(), fillAmount, to, duration);
}

void UiImage::Describe(Inspector& out) const {
  out.Field("icon", icon);
  out.Field("alpha", color.w);
  out.Field("fillAmount", fillAmount);
}

}  // namespace engine
