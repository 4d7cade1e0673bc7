// A HUD button: the player presses it by name (touch, mouse, autoplay) and its listeners run.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UiElement.h"

namespace engine {

// Callbacks run in the order they were added; stored once, when a script sets the button up.
class UiEvent {
 public:
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke();

 private:
  std::vector<std::function<void()>> listeners_;
};

// A pressable element. Clicking does something only while the button is shown, switched on,
// interactable, and no canvas group above it blocks (see UiSystem::IsInteractable).
class UiButton : public UiElement {
 public:
  UiButton() : UiElement(UiElementKind::Button) {}

  bool interactable = true;
  UiEvent onClick;

  bool IsClickable() const;
  // Runs the listeners when clickable; returns whether it did.
  bool Click();

  void Describe(Inspector& out) const override;
};

}  // namespace engine
