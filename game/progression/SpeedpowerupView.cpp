// The speed pickup's offer.
#include "game/progression/SpeedpowerupView.h"

#include "engine/scene/GameObject.h"
#include "game/frame/Controller.h"
#include "game/frame/UiController.h"
#include "game/progression/PowerUpOffer.h"
#include "game/progression/SpeedPowerupPannelView.h"

namespace game {

// Bridges the pickup's trigger to the speed panel: a stay that powerup::ShouldOffer accepts hands
// this pickup's object to the panel, and leaving passes the same staying flag to powerup::OnLeave.
void SpeedpowerupView::OnTriggerStay(engine::Collider& other) {
  if (!powerup::ShouldOffer(staying, other)) return;
  // Without a hub or UI controller nothing is offered.
  const Controller* hub = Controller::instance;
  if (hub == nullptr || hub->uiController == nullptr) return;
  if (SpeedPowerupPannelView* panel = hub->uiController->speedPowerupPannelView)
    panel->Offer(gameObject());
}

void SpeedpowerupView::OnTriggerExit(engine::Collider& other) {
  powerup::OnLeave(staying, other);
}

}  // namespace game
