// HUD elements register with the HUD while they are shown.
#include "engine/ui/UiElement.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiRect* UiElement::rect() const {
  return gameObject().GetComponent<UiRect>();
}

void UiElement::OnEnable() {
  scene().ui().Register(*this);
}

void UiElement::OnDisable() {
  scene().ui().Unregister(*this);
}

}  // namespace engine
