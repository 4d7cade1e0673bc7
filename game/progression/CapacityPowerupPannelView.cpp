// The capacity offer panel.
#include "game/progression/CapacityPowerupPannelView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiButton.h"
#include "game/player/PLayerView.h"
#include "game/progression/PowerUpOffer.h"
#include "game/progression/PowerUpsController.h"

namespace game {

void CapacityPowerupPannelView::Start() {
  powerup::Bind(closeButton, [this] { OnCloseButtonClick(); });
  powerup::Bind(freeButton, [this] { OnFreeButtonClick(); });
}

void CapacityPowerupPannelView::Offer(engine::GameObject& pickup) {
  currentPowerUp = pickup.ref();
  isOpen_ = true;
  powerup::PopIn(gameObject());
}

void CapacityPowerupPannelView::OnCloseButtonClick() {
  isOpen_ = false;
  powerup::PopOut(gameObject());
}

void CapacityPowerupPannelView::OnFreeButtonClick() {
  if (!isOpen_) return;  // pressed again while the panel shrinks
  isOpen_ = false;
  powerup::PopOut(gameObject());
  if (PLayerView::instance) PLayerView::instance->OnCapacityPowerUpStart();
  if (PowerUpsController* rotation = powerup::Rotation()) {
    rotation->OnPowerUpTaken(PowerUpsController::kCapacity);
    rotation->ReturnPickup(currentPowerUp);
  }
}

}  // namespace game
