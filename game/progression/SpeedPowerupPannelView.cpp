// The speed offer panel.
#include "game/progression/SpeedPowerupPannelView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiButton.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/PowerUpOffer.h"
#include "game/progression/PowerUpsController.h"

namespace game {

void SpeedPowerupPannelView::Start() {
  powerup::Bind(closeButton, [this] { OnCloseButtonClick(); });
  powerup::Bind(freeButton, [this] { OnFreeButtonClick(); });
}

void SpeedPowerupPannelView::Offer(engine::GameObject& pickup) {
  currentPowerUp = pickup.ref();
  isOpen_ = true;
  powerup::PopIn(gameObject());
}

void SpeedPowerupPannelView::OnCloseButtonClick() {
  isOpen_ = false;
  powerup::PopOut(gameObject());
}

void SpeedPowerupPannelView::OnFreeButtonClick() {
  if (!isOpen_) return;  // pressed again while the panel shrinks
  isOpen_ = false;
  powerup::PopOut(gameObject());
  if (PlayerMovement::instance) PlayerMovement::instance->OnSpeedPowerUpStart();
  if (PowerUpsController* rotation = powerup::Rotation()) {
    rotation->OnPowerUpTaken(PowerUpsController::kSpeed);
    rotation->ReturnPickup(currentPowerUp);
  }
}

}  // namespace game
