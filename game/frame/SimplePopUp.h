// Closes the pop-up it sits on from the pop-up's close button.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class UiButton;
}

namespace game {

class SimplePopUp : public engine::Component {
 public:
  engine::UiButton* closeButton = nullptr;  // bound to Disable when the pop-up first shows

  void Start() override;
  // Hides the pop-up's object.
  void Disable();
};

}  // namespace game
