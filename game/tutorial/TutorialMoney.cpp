// One-time money pickup.
#include "game/tutorial/TutorialMoney.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/UiController.h"
#include "game/player/PLayerView.h"

namespace game {

// On the first touch by an object tagged Player, flies a pooled copy of each bill to the cook,
// hides the bills themselves, credits the money and destroys the pickup. The copies belong to the
// scene's pool and their callbacks do not use this script, so they can finish their flight after
// the pickup is gone.
void TutorialMoney::OnTriggerEnter(engine::Collider& other) {
  if (isTaken_ || other.gameObject().tag != "Player") return;
  // Set before anything else, so another touch before the destroy lands cannot credit the money
  // twice.
  isTaken_ = true;
  Controller* hub = Controller::instance;
  if (hub && hub->gameController) hub->gameController->PlayHaptic();
  engine::Scene* s = &scene();
  const PLayerView* cook = PLayerView::instance;
  for (const engine::Ref<engine::GameObject>& slot : money) {
    engine::GameObject* shown = slot;
    if (shown == nullptr) continue;
    if (cook != nullptr && cook->moneyMovePos != nullptr) {
      if (engine::GameObject* bill =
              s->pools().Spawn(moneyPrefab, shown->position(), shown->rotation())) {
        s->tweens()
            .DoMove(*bill, cook->moneyMovePos->position(), kFlightSeconds)
            .OnComplete([s, bill] { s->pools().Return(*bill); });
        s->tweens().DoScale(*bill, 0.0f, kFlightSeconds);
      }
    }
    shown->SetActive(false);
  }
  if (hub && hub->currencyController) hub->currencyController->AddMoney(kAmount);
  // Follows the credit, so the texts are refreshed with the new balance in place.
  if (hub && hub->uiController) hub->uiController->UpdateMoneyTexts();
  s->Destroy(gameObject());
}

}  // namespace game
