// Pop-up close action.
#include "game/frame/SimplePopUp.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiButton.h"

namespace game {

// Binds the close button, if one is set, to a handler that deactivates this component's own
// object.
void SimplePopUp::Start() {
  if (closeButton != nullptr) closeButton->onClick.AddListener([this] { Disable(); });
}

void SimplePopUp::Disable() {
  gameObject().SetActive(false);
}

}  // namespace game
