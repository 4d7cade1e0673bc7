// The special table's customer: meals of thirty items that come to it by themselves, three bills
// into the table's pile for every item, and the pile paid to the cook in its money zone.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class SpecialCustomerView : public engine::Component {
 public:
  static inline SpecialCustomerView* instance = nullptr;

  static constexpr int kMealItems = 30;
  static constexpr int kBillsPerItem = 3;
  static constexpr float kFirstMealDelay = 20.0f;
  static constexpr float kRestSeconds = 200.0f;
  static constexpr float kItemGap = 0.3f;
  static constexpr float kItemFlight = 2.0f;
  static constexpr float kBillFlight = 0.5f;

  engine::Ref<engine::Animator> specialAnimator;        // boolean "Eat"
  std::vector<engine::Ref<engine::GameObject>> moneys;  // the pile's bill slots, bottom first
  std::string foodPrefab;
  std::string moneyPrefab;
  engine::Ref<engine::GameObject> moneyInstancePos;
  engine::Ref<engine::GameObject> instancePos;
  engine::Ref<engine::GameObject> endPos;
  int moneyCount = 0;      // bills shown in the pile [Limit: 0..moneys.size()]
  int collectedCount = 0;  // collections that paid, for reports and dumps

  ~SpecialCustomerView() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Start() override;
  void Describe(engine::Inspector& out) const override;

  engine::Routine EatFood();
  void EatFoodAgain();
  void InstanceAndMoveMoney1Customer();
  // Pays the bills shown in the pile and clears exactly those.
  void CollectMoney();

  int foodMovedCount() const { return foodMoved; }

 private:
  void OnFoodArrived(engine::GameObject& food);
  void OnBillLanded(engine::GameObject& bill);
  int foodMoved = 0;  // items arrived in this meal [Limit: 0..kMealItems]
};

}  // namespace game
