// One hired waiter: fetches food from a machine and serves a table whose lead customer wants it
// (or the second packaging table), and between runs clears dirty tables into the trash box.
#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class PackagingView;
class TableView;

class WaiterView : public engine::Component {
 public:
  enum class State { idle = 0, walk = 1, walkWithBox = 2, idleWithBox = 3 };

  static inline WaiterView* instance = nullptr;  // the waiter that woke last

  static constexpr float kInstantAcceleration = 2147483648.0f;
  static constexpr float kFirstRunDelay = 1.0f;
  static constexpr float kTrashCheckDelay = 1.0f;
  static constexpr float kLoadPeriod = 0.21f;
  static constexpr float kEmptyMachinePause = 3.0f;
  static constexpr float kFlightSeconds = 0.15f;
  static constexpr float kJumpPower = 3.0f;
  static constexpr float kPutDownGap = 0.05f;
  static constexpr float kFullTableReset = 0.5f;
  static constexpr float kRestAfterTable = 5.0f;
  static constexpr float kTrashFlightSeconds = 0.3f;
  static constexpr float kTrashScale = 2.5f;
  static constexpr float kTrashGap = 0.1f;
  static constexpr float kTrashWalkDelay = 2.0f;
  static constexpr float kTrashReturnDelay = 2.0f;
  // With no table to serve the waiter stands holding its load and draws again every second,
  // dropping the load once this long has passed.
  static constexpr float kRedrawPeriod = 1.0f;
  static constexpr float kGiveUpServing = 10.0f;
  static constexpr int kMaxKindDraws = 64;
  static constexpr int kMaxTableDraws = 1000;

  int firstFoodOnhandCount = 0;
  int secondFoodOnhandCount = 0;
  int thirdFoodOnhandCount = 0;
  int maxFoodOnHandCount = 4;  // [Limit: 1 .. hand slots]
  int trashOnHandCount = 0;    // [Limit: 0 .. dummyTrashes size]
  std::vector<engine::Ref<engine::GameObject>> dummyBurgers;
  std::vector<engine::Ref<engine::GameObject>> dummyFries;
  std::vector<engine::Ref<engine::GameObject>> dummyCoke;
  std::vector<engine::Ref<engine::GameObject>> dummyTrashes;
  engine::Ref<engine::GameObject> burgerPoint;
  engine::Ref<engine::GameObject> friesPoint;
  engine::Ref<engine::GameObject> cokePoint;
  engine::Ref<engine::GameObject> table1Point;  // declared walk targets no flow reads
  engine::Ref<engine::GameObject> table2Point;
  engine::Ref<engine::GameObject> table3Point;
  engine::Ref<engine::GameObject> table4Point;
  engine::Ref<engine::GameObject> packagingTablePoint;
  // Serving-draw targets: tables 1-4, packaging table 1, packaging table 2, tables 5-7.
  std::vector<engine::Ref<engine::GameObject>> tablePoints;
  std::vector<engine::Ref<engine::GameObject>> onlyTablePoints;
  engine::Ref<engine::GameObject> targetTable;
  engine::Ref<engine::GameObject> randomSelectedTable;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::NavAgent> agent;
  bool isBurgerOnHouse = false;
  bool isFriesOnHouse = false;
  bool isCokeOnHouse = false;
  bool isGoingForBurger = false;
  bool isGoingForFries = false;
  bool isGoingForCoke = false;
  bool isTable1 = false;
  bool isTable2 = false;
  bool isTable3 = false;
  bool isTable4 = false;
  bool isTable5 = false;
  bool isTable6 = false;
  bool isTable7 = false;
  bool isDeliveryTable1 = false;
  bool isDeliveryTable2 = false;
  bool onTheWayToServe = false;
  bool onTheWayToTrash = false;

  ~WaiterView() override;
  void Awake() override { instance = this; }
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

  void MoveWaiterToCurt();
  void MoveToDestination();
  void CheckFoods();
  void Callburger();
  void CallFries();
  void CallCoke();
  void MoveBurgerToHand();
  void MoveFriesToHand();
  void MoveCokeToHand();
  void MoveToTable(int foodNo);
  void WhenReachedToTable(TableView* tableView);
  void MoveBurgerToTable();
  void MoveFriesToTable();
  void MoveCokeToTable();
  void MoveBurgerToDeliveryTable(engine::GameObject* table);
  void MoveFriesToDeliveryTable(engine::GameObject* table);
  void MoveCokeToDeliveryTable(engine::GameObject* table);
  void ResetAndBackToCurt();
  void CheckForTrashOnTable();
  void UpdateTablesBool(int tableIndex);
  engine::Routine CollectTrash(TableView* tableView);
  engine::Routine GoToTrashBox();
  engine::Routine ClearTrash();

  // Hand count of a kind: 0 burger, 1 fries, 2 coke.
  int OnHand(int kind) const;
  // Hand items of a kind whose slot is hidden while they fly away (to a table or packaging).
  int LeavingHand(int kind) const { return leavingHand_[kind]; }
  bool isEmptyingTrash() const { return isEmptyingTrash_; }
  // Run totals for reports.
  int servings() const { return servings_; }
  int trashRuns() const { return trashRuns_; }

 private:
  struct Kind;
  Kind KindOf(int kind);
  void SetBase(State state);
  void SetAgentOn(bool on);
  void WalkTo(engine::GameObject* point);
  void HideHandSlots();
  void ClearTableFlags();
  void ClearRunFlags();
  bool* TableFlag(int tableNumber);  // 1 .. 7
  int DrawKind();
  // Draw d (0 .. 8) names a table or packaging table; null for the first packaging table.
  engine::GameObject* DrawTarget(int d) const;
  bool Accepts(int d, int foodNo) const;
  void RetryServingDraw();
  void EnterMachineZone(int kind);
  void LoadStep(int kind);
  void PutDown(int kind);
  void EatTrigger(TableView& table);
  void DeliverStep(int kind, engine::GameObject* table);
  void ArriveAtPackagingTable();

  int runId_ = 0;  // a new run makes flights of the old one land without effect
  int leavingHand_[3] = {0, 0, 0};
  int pendingServeFood_ = -1;
  float standingSince_ = -1.0f;
  bool isEmptyingTrash_ = false;
  int servings_ = 0;
  int trashRuns_ = 0;
};

}  // namespace game
