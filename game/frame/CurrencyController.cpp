// Money credit, debit, profit boost and the floating "+amount" text.
#include "game/frame/CurrencyController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/NumberFormat.h"
#include "game/frame/PlayerController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/progression/InGamePannelView.h"

namespace game {

// Keeps the money balance in the preference store and shows each credit as floating text. Credits
// and debits both read the stored balance, work out the new one in 64 bits and pass it to
// WriteBalance, which clamps and stores it, records the write and refreshes the HUD through the
// hub. A credit is doubled first while the profit boost is on, and a delayed call ends the boost.
// Until Start has run, perBundelMoney holds its header default instead of the saved value.
void CurrencyController::Start() {
  // A negative bill value would take money on every collection.
  perBundelMoney = std::max(0, scene().store().GetInt(SaveKeys::kBundleCapacity, 5));
}

void CurrencyController::Update() {
#ifdef RESTAURANT_DEVELOPMENT
  if (scene().input().GetKeyDown(engine::Key::X)) AddMoney(kDevelopmentGift);
#endif
}

int CurrencyController::GetCurrentAmount() const {
  return scene().store().GetInt(SaveKeys::kVirtualCurrency, 0);
}

void CurrencyController::AddMoney(int amount) {
  const long long balance = GetCurrentAmount();
  // Widened before the doubling: a boosted 1,500,000,000 becomes 3,000,000,000, more than a 32-bit
  // int can hold.
  long long credit = amount;
  if (isProfitBoostsActivated) credit *= 2;
  // The pop-up gets the credit after the boost, so AddMoney(5) shows +10 while it is on. It takes
  // an int, hence a clamp of its own, separate from the balance's.
  PopUpMoneyText(static_cast<int>(std::clamp<long long>(credit, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max())));
  WriteBalance(balance + credit);
}

void CurrencyController::CutMoney(int amount) {
  // Widened before the subtraction, so a result below the int range reaches the clamp in
  // WriteBalance instead of overflowing.
  WriteBalance(static_cast<long long>(GetCurrentAmount()) - amount);
}

void CurrencyController::WriteBalance(long long balance) {
  // The saved balance is an int32; a rich player's next credit would wrap to a huge debt and lock
  // every purchase, so the sum stops at the int32 limits instead.
  const long long clamped = std::clamp<long long>(balance, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max());
  scene().store().SetInt(SaveKeys::kVirtualCurrency, static_cast<int32_t>(clamped));
  lastWrittenBalance = static_cast<int>(clamped);
  ++balanceWrites;
  // The balance is already stored at this point, so a missing hub or HUD skips only the label
  // refresh.
  if (Controller::instance != nullptr && Controller::instance->uiController != nullptr) {
    Controller::instance->uiController->UpdateMoneyTexts();
  }
}

void CurrencyController::PopUpMoneyText(int amount) {
  if (moneyTextPrefab.empty()) return;
  const Controller* hub = Controller::instance;
  if (hub == nullptr || hub->playerController == nullptr ||
      hub->playerController->player == nullptr) {
    return;
  }
  const engine::Vec3 cook = hub->playerController->player->position();
  const engine::Vec3 at{cook.x, kPopUpHeight, cook.z};
  engine::GameObject* text = scene().pools().Spawn(moneyTextPrefab, at, engine::kIdentity);
  if (text == nullptr) return;
  // A reused label comes back shrunk to zero by its last exit.
  text->SetLocalScale(engine::Vec3{1.0f});
  if (auto* label = text->GetComponent<engine::UiLabel>()) {
    std::string value = "+";
    value += NumberFormat(amount);
    label->SetText(value);
  }
  engine::TweenManager& tweens = scene().tweens();
  tweens.DoShakeScale(*text, 0.2f, 0.2f, 10, 90.0f, true);
  engine::Scene* owner = &scene();
  // The nested callbacks fix the order: a 1 s rise, a 0.1 s shrink, then the return to the pool,
  // so the label is not handed back while either tween still moves it.
  tweens.DoMove(*text, at + engine::Vec3{0.0f, 2.0f, 0.0f}, 1.0f).OnComplete([owner, text] {
    owner->tweens()
        .DoScale(*text, 0.0f, 0.1f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([owner, text] { owner->pools().Return(*text); });
  });
}

void CurrencyController::OnProfitBoostActivate() {
  isProfitBoostsActivated = true;
  const UiController* hud = Controller::instance ? Controller::instance->uiController : nullptr;
  const InGamePannelView* panel = hud ? hud->inGamePannelView : nullptr;
  // Without a HUD or panel the delay is 0, so the boost is not left on for lack of a duration.
  Invoke(&CurrencyController::DeactivateProfitBoost, panel ? panel->boostActiveTime : 0.0f);
}

void CurrencyController::DeactivateProfitBoost() {
  isProfitBoostsActivated = false;
}

void CurrencyController::Describe(engine::Inspector& out) const {
  out.Field("perBundelMoney", perBundelMoney);
  out.Field("isProfitBoostsActivated", isProfitBoostsActivated);
}

}  // namespace game
