// The capacity offer panel: a close button and a free button after which the cook carries more for
// a while.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"

namespace game {

class CapacityPowerupPannelView : public engine::Component {
 public:
  engine::Ref<engine::UiButton> closeButton;
  engine::Ref<engine::UiButton> freeButton;
  // The pickup on offer: a handle of that life of the pooled pickup.
  engine::ObjectRef currentPowerUp;

  void Start() override;

  void Offer(engine::GameObject& pickup);
  void OnCloseButtonClick();
  void OnFreeButtonClick();

 private:
  bool isOpen_ = false;  // between an offer and a button press
};

}  // namespace game
