// The offer panel's buttons.
#include "game/progression/PowerupOfferPannel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiButton.h"
#include "game/progression/PowerUpOffer.h"

namespace game {

// Runs an offer from opening to grant for any pickup whose derived panel supplies Grant. Offer
// stores a handle and opens the panel; the free button closes it, grants the power-up, then
// reports the kind to the rotation and returns the pickup.
void PowerupOfferPannel::Start() {
  powerup::Bind(closeButton, [this] { OnCloseButtonClick(); });
  powerup::Bind(freeButton, [this] { OnFreeButtonClick(); });
}

void PowerupOfferPannel::Offer(engine::GameObject& pickup) {
  currentPowerUp = pickup.ref();
  isOpen_ = true;
  powerup::PopIn(gameObject());
}

void PowerupOfferPannel::OnCloseButtonClick() {
  isOpen_ = false;
  powerup::PopOut(gameObject());
}

void PowerupOfferPannel::OnFreeButtonClick() {
  if (!isOpen_) return;  // pressed again while the panel shrinks
  isOpen_ = false;
  powerup::PopOut(gameObject());
  // Grant does not depend on the handle, so an offer left open past the pickup's lifetime still
  // gives the power-up; ReturnPickup then finds nothing to return.
  Grant();
  if (PowerUpsController* rotation = powerup::Rotation()) {
    rotation->OnPowerUpTaken(kind_);
    rotation->ReturnPickup(currentPowerUp);
  }
}

}  // namespace game
