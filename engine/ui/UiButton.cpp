// HUD buttons and their listeners.
#include "engine/ui/UiButton.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiEvent::AddListener(std::function<void()> listener) {
  assert(listener && "UiEvent::AddListener: pass a callable listener");
  if (listener) listeners_.push_back(std::move(listener));
}

void UiEvent::Invoke() {
  // A listener may add or remove listeners: those added now wait for the next click.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < std::min(count, listeners_.size()); ++i) {
    const std::function<void()> listener = listeners_[i];
    listener();
  }
}

bool UiButton::IsClickable() const {
  return interactable && isActiveAndEnabled() && scene().ui().IsInteractable(gameObject());
}

bool UiButton::Click() {
  if (!IsClickable()) return false;
  onClick.Invoke();
  return true;
}

void UiButton::Describe(Inspector& out) const {
  out.Field("interactable", interactable);
  out.Field("isClickable", IsClickable());
}

}  // namespace engine
