// Closes the pop-up it sits on from the pop-up's close button.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UiButton;
}

namespace game {

class SimplePopUp : public engine::Component {
 public:
  engine::Ref<engine::UiButton> closeButton;  // bound to Disable when the pop-up first shows

  void Start() override;
  // Hides the pop-up's object.
  void Disable();
};

}  // namespace game
