// The cash counter: the line of customers waiting on the counter path, the calls that send its
// head to a table, its refills (a VIP after every twenty customers) and the cashier's levels.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class UiLabel;
}  // namespace engine

namespace game {

class CustomerView;
class RedialProgressBar;

class CashCounterView : public engine::Component {
 public:
  static inline CashCounterView* instance = nullptr;

  static constexpr float kFillInterval = 0.5f;    // seconds between two customers of the fill
  static constexpr float kMoveUpInterval = 0.2f;  // seconds between two customers moving up
  static constexpr float kSingleRefill = 0.21f;   // x maxWaitingCustomer: the refill after a call
  static constexpr int kVipEvery = 20;            // customers made before a VIP joins the line
  static constexpr int kGroupSize = 4;            // a group call always takes four
  static constexpr float kTutorialCheckPeriod = 1.0f;

  std::vector<engine::Ref<engine::GameObject>> waitingCustomers;  // head first
  int maxWaitingCustomer = 6;              // [Limit: >= 5, so a group call always leaves one]
  std::string customerPrefab;              // pool template of a line customer
  std::string vipCustomerPrefab;           // pool template of the VIP line customer
  engine::Ref<engine::GameObject> worker;  // the cashier
  int maxLevel = 1;
  std::vector<int> prices;  // next level's price by current level
  // The counter's level ring; shown once the tutorial is complete, so that its first level
  // (which reveals table 2's ring) cannot run ahead of the tutorial.
  engine::Ref<engine::GameObject> upgradeBar;

  ~CashCounterView() override;
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Awake() override { instance = this; }
  void Start() override;
  void Describe(engine::Inspector& out) const override;

  engine::Routine InstantiateCustomerForLine();
  void InstantiateOneCustomerForLine();
  void CallCustomerFromCounter(int callCount, engine::Vec3 destinaiton,
                               engine::GameObject* targetTable);
  engine::Routine ResetWaitingCustomers(int totalRemoved);
  bool IsFirstLevelUpdated() const;
  int GetCurrentLevel() const;
  void SetLevel();
  void UpgradeCashCounter();
  void UnlockCashier();
  void UpdatePrice(engine::UiLabel* priceText, RedialProgressBar* redialProgressBar);
  // Shows the level ring once the tutorial is complete; a repeating call until then.
  void ShowUpgradeBarAfterTutorial();

  // Customers made for the line since the scene started (the report's count).
  int lineCustomersMade() const { return lineCustomersMade_; }
  int lineCustomersCalled() const { return lineCustomersCalled_; }

 private:
  // A line customer at the spawn point, on the counter path with its "Customer Trigger" shown.
  engine::GameObject* MakeLineCustomer(const std::string& prefab, bool walk);
  // Takes the head of the line off to `table`, walking to `destination`.
  CustomerView* SendHead(engine::GameObject* table, engine::Vec3 destination);
  int DrawGroupOrder();

  int lineCustomersMade_ = 0;
  int lineCustomersCalled_ = 0;
};

}  // namespace game
