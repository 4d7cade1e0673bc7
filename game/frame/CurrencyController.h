// The one place where the money balance changes: credit with the profit boost and the "+amount"
// pop-up over the cook, debit, and the bundle value read at start.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace game {

// Keeps the balance in the saved-progress store ("Virtual_Currency"), read fresh on every use.
class CurrencyController : public engine::Component {
 public:
  static constexpr float kPopUpHeight = 4.2f;   // world height of the pop-up, whatever the cook's
  static constexpr int kDevelopmentGift = 500;  // the X key in development builds

  std::string moneyPrefab;      // pool template of one banknote bundle, spawned by other scripts
  std::string moneyTextPrefab;  // pool template of the "+amount" label; empty: no pop-up
  int perBundelMoney = 5;       // money per bundle collected; from "BundleCapacity" [Limit: >= 0]
  // Earnings doubled while set, for the star panel's boostActiveTime; never saved.
  bool isProfitBoostsActivated = false;
  // Every write of the balance, so a check can tell its own writes from anyone else's.
  std::uint64_t balanceWrites = 0;  // [Limit: >= 0]
  int lastWrittenBalance = 0;       // the value of the latest write

  void Start() override;
  void Update() override;

  int GetCurrentAmount() const;
  void AddMoney(int amount);
  // Does not check the balance: callers check affordability, and it may go below zero.
  void CutMoney(int amount);
  void PopUpMoneyText(int amount);
  void OnProfitBoostActivate();
  void DeactivateProfitBoost();

  void Describe(engine::Inspector& out) const override;

 private:
  void WriteBalance(long long balance);
};

}  // namespace game
