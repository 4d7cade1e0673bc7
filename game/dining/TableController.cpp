// The eat boost and the walk-through window of tables 3 and 4.
#include "game/dining/TableController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/frame/Controller.h"
#include "game/frame/UiController.h"
#include "game/progression/InGamePannelView.h"

namespace game {

void TableController::Describe(engine::Inspector& out) const {
  out.Field("isEatSpeedUpActivated", isEatSpeedUpActivated);
}

void TableController::SetTableCollider(std::size_t index, bool enabled) {
  if (index >= tables.size() || tables[index] == nullptr) return;
  // The table's own collider is its solid body; its zones live on children.
  if (auto* body = tables[index]->GetComponent<engine::Collider>()) body->SetEnabled(enabled);
}

void TableController::DisableTable3Collider() {
  SetTableCollider(2, false);
  Invoke(&TableController::EnableTable3Collider, kColliderOffSeconds);
}

void TableController::DisableTable4Collider() {
  SetTableCollider(3, false);
  Invoke(&TableController::EnableTable4Collider, kColliderOffSeconds);
}

void TableController::EnableTable3Collider() {
  SetTableCollider(2, true);
}

void TableController::EnableTable4Collider() {
  SetTableCollider(3, true);
}

void TableController::OnEatBoostActivate() {
  isEatSpeedUpActivated = true;
  // The star panel that offers the boost says how long it lasts.
  const UiController* hud = Controller::instance ? Controller::instance->uiController : nullptr;
  const InGamePannelView* panel = hud ? hud->inGamePannelView : nullptr;
  Invoke(&TableController::OnEatBoostDeactivate, panel ? panel->boostActiveTime : 0.0f);
}

void TableController::OnEatBoostDeactivate() {
  isEatSpeedUpActivated = false;
}

}  // namespace game
