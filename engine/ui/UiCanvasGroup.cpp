// HUD canvas groups.
#include "engine/ui/UiCanvasGroup.h"

#include "engine/scene/Scene.h"

namespace engine {

// Hands fades to the scene's tweens with the target unclamped; UiSystem::EffectiveAlpha clamps
// alpha when it reads it.
Tween UiCanvasGroup::DoFade(float to, float duration) {
  return scene().tweens().DoFloat(gameObject(), alpha, to, duration);
}

void UiCanvasGroup::Describe(Inspector& out) const {
  out.Field("alpha", alpha);
  out.Field("interactable", interactable);
  out.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
