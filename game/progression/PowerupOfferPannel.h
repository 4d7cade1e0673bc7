// What the capacity and speed offer panels share: a close button, and a free button that grants
// the pickup's power-up and sends the pickup back to the rotation.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "game/progression/PowerUpsController.h"

namespace game {

class PowerupOfferPannel : public engine::Component {
 public:
  engine::Ref<engine::UiButton> closeButton;
  engine::Ref<engine::UiButton> freeButton;
  // The pickup on offer: a handle of that life of the pooled pickup.
  engine::ObjectRef currentPowerUp;

  void Start() override;

  void Offer(engine::GameObject& pickup);
  void OnCloseButtonClick();
  void OnFreeButtonClick();

 protected:
  explicit PowerupOfferPannel(PowerUpsController::Kind kind) : kind_(kind) {}
  // Starts the power-up on the cook.
  virtual void Grant() = 0;

 private:
  PowerUpsController::Kind kind_;
  bool isOpen_ = false;  // between an offer and a button press
};

}  // namespace game
