// The capacity pickup's offer.
#include "game/progression/CapacityPowerupView.h"

#include "engine/scene/GameObject.h"
#include "game/frame/Controller.h"
#include "game/frame/UiController.h"
#include "game/progression/CapacityPowerupPannelView.h"
#include "game/progression/PowerUpOffer.h"

namespace game {

// While something stays in the pickup's trigger, powerup::ShouldOffer decides whether to act, and
// this object is then handed to the capacity panel. Both handlers share `staying`, and a missing
// hub, UI controller or panel means no offer.
void CapacityPowerupView::OnTriggerStay(engine::Collider& other) {
  if (!powerup::ShouldOffer(staying, other)) return;
  const Controller* hub = Controller::instance;
  if (hub == nullptr || hub->uiController == nullptr) return;
  if (CapacityPowerupPannelView* panel = hub->uiController->capacityPowerupPannelView)
    panel->Offer(gameObject());
}

void CapacityPowerupView::OnTriggerExit(engine::Collider& other) {
  powerup::OnLeave(staying, other);
}

}  // namespace game
