// One dining table: the food put on it, the meal item by item, the money pile its customers pay
// into, and the trash they leave behind.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class CustomerView;

class TableView : public engine::Component {
 public:
  static inline TableView* instance = nullptr;  // the last table that woke

  static constexpr float kEatPause = 0.3f;          // seconds between two eaten items
  static constexpr float kBoostedEatPause = 0.01f;  // with the eat boost

  std::vector<engine::Ref<engine::GameObject>> chairs;
  std::vector<engine::Ref<engine::GameObject>> trashes;
  std::string moneyPrefab;  // pool template of a flying bill
  engine::Ref<engine::GameObject> moneyInstancePos;
  engine::Ref<engine::GameObject> foodTransferPos;
  engine::Ref<engine::GameObject> customerSitPos;
  engine::Ref<engine::GameObject> customerSitPos2;
  engine::Ref<engine::GameObject> customerSitPos3;
  engine::Ref<engine::GameObject> customerSitPos4;
  engine::Ref<CustomerView> Customer1Ontable;  // the lead customer
  engine::Ref<CustomerView> Customer2Ontable;
  engine::Ref<CustomerView> Customer3Ontable;
  engine::Ref<CustomerView> Customer4Ontable;
  bool isVipCustomerOnTable = false;
  int moneyTransferCount = 0;  // bills in the pile [Limit: 0 .. moneys.size()]
  int customerCount = 1;       // seats: 1, or a group of 4
  int customersInTable = 0;    // [Limit: 0 .. 4]
  std::vector<engine::Ref<engine::GameObject>> moneys;
  std::vector<engine::Ref<engine::GameObject>> destroyableMoney;  // bills still flying to the pile
  std::vector<engine::Ref<engine::GameObject>> table1FirstFoodDummy;
  int firstFoodOnFirstTableCount = 0;
  std::vector<engine::Ref<engine::GameObject>> table1FriesDummy;
  int friesOnFirstTableCount = 0;
  std::vector<engine::Ref<engine::GameObject>> table1CokeDummy;
  int cokeOnFirstTableCount = 0;
  bool isTableBooked = false;
  bool isBurgerOnTable = false;
  bool isFriesOnTable = false;
  bool isCokeOnTable = false;
  bool isPlayerOnTable = false;
  bool isWaiterOnTable = false;
  bool isTrashOnTable = false;
  bool isTrashCollectedByPlayer = false;
  bool isWaiterCommingToCollect = false;
  engine::Ref<engine::GameObject> heartEffect;

  ~TableView() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Start() override;
  void OnCollisionEnter(engine::Collider& other) override;
  void OnCollisionExit(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

  void EatBurgerByCustomer();
  void EatFriesByCustomer();
  void EatCokeByCustomer();
  void InstanceAndMoveMoney1Customer();
  void InstanceAndMoveMoney4Customer();
  engine::Routine CollectMoney();
  engine::Routine WaitAndRecheck();
  void MoveCustomerAfterEat();
  void PlayEatAnimation();
  void ResetTable();
  void ResetChairs();
  void CancelAllInvoke();

 private:
  struct Meal;
  Meal MealOf(int kind);  // 0 burger, 1 fries, 2 coke
  void EatStep(int kind);
  // The eaten item finished shrinking: pay, put it back, schedule the next step.
  void FinishEaten(engine::GameObject* item, int kind);
  void LaunchBill(engine::Vec3 from);
  void LandBill(engine::GameObject* bill);

  engine::Quat chairDefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
