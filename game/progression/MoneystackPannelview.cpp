// Money-stack offer panel.
#include "game/progression/MoneystackPannelview.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/NumberFormat.h"
#include "game/progression/MoneyStackView.h"
#include "game/progression/PowerUpOffer.h"
#include "game/progression/PowerUpsController.h"

namespace game {

// Shows the amount of one money stack and pays it when the free button is pressed. Offer copies
// the amount and a handle of the stack and opens the panel; closing only shrinks it, while the
// free button pays, tells the rotation and returns the stack.
void MoneystackPannelview::Start() {
  powerup::Bind(closeButton, [this] { OnCloseButtonClick(); });
  powerup::Bind(freeButton, [this] { OnFreeButtonClick(); });
}

void MoneystackPannelview::OnEnable() {
  if (totalMoneyText) totalMoneyText->SetText(NumberFormat(moneyStored));
}

void MoneystackPannelview::Offer(MoneyStackView& stack) {
  // Stored before PopIn activates the panel, since OnEnable writes the label from this field. The
  // label is set again below for a panel that was already active.
  moneyStored = stack.moneyStored;
  currentMoneyStack = stack.gameObject().ref();
  isOpen_ = true;
  powerup::PopIn(gameObject());
  if (totalMoneyText) totalMoneyText->SetText(NumberFormat(moneyStored));
}

void MoneystackPannelview::OnCloseButtonClick() {
  isOpen_ = false;
  powerup::PopOut(gameObject());
}

void MoneystackPannelview::OnFreeButtonClick() {
  if (!isOpen_) return;  // pressed again while the panel shrinks
  // Cleared before the payment, so one offer pays at most once even though the button stays
  // pressable during the shrink.
  isOpen_ = false;
  if (Controller::instance && Controller::instance->currencyController) {
    Controller::instance->currencyController->AddMoney(moneyStored);
  }
  powerup::PopOut(gameObject());
  if (PowerUpsController* rotation = powerup::Rotation()) {
    // Both calls work after the stack's lifetime has ended: the rotation restarts if it was in its
    // pause, and the stale handle returns nothing.
    rotation->OnPowerUpTaken(PowerUpsController::kMoneyStack);
    rotation->ReturnPickup(currentMoneyStack);
  }
}

void MoneystackPannelview::Describe(engine::Inspector& out) const {
  out.Field("moneyStored", moneyStored);
}

}  // namespace game
