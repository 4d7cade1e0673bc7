// The cook's carrying script: hand stacks, zone reactions, trash, boxes and hand effects. This
// file holds its state and the parts every carrying rule shares (capacity, height correction).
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

class TableView;
class PackagingView;

class PLayerView : public engine::Component {
 public:
  static inline PLayerView* instance = nullptr;

  // The floor height the cook is held at.
  static constexpr float kFloorY = -1.1344319581985474f;

  engine::Ref<TableView> tableView;
  engine::Ref<engine::GameObject> rightHandGloves;
  engine::Ref<engine::GameObject> leftHandGloves;
  engine::Vec3 glovesOrgScale{1.0f};
  engine::Ref<engine::GameObject> rightLegSkates;
  engine::Ref<engine::GameObject> leftLegSkates;
  engine::Vec3 skateOrgScale{1.0f};
  std::string onHandEffect;  // pool template of the landing sparkle
  engine::Ref<engine::GameObject> moneyMovePos;
  int maxFoodOnHand = 4;  // items per hand stack [Limit: >= 1]
  std::vector<engine::Ref<engine::GameObject>> firstFoodDummys;
  int firstFoodOnhand = 0;
  std::vector<engine::Ref<engine::GameObject>> secondFoodDummys;
  int secondFoodOnhand = 0;
  std::vector<engine::Ref<engine::GameObject>> thirdFoodDummys;
  int thirdFoodOnhand = 0;
  std::vector<engine::Ref<engine::GameObject>> boxDummys;
  std::vector<engine::Ref<engine::GameObject>> dummyTrashes;
  int trashOnHandCount = 0;
  int boxOnhandCount = 0;
  int maxBoxOnhandCount = 4;
  bool isTrashOnHand = false;
  bool onTable = false;
  bool onDeliveryTable = false;
  bool onBoxPoint = false;
  bool onScootrePoint = false;
  bool onDriveThrowPoint = false;
  bool isBoxMoving = false;
  bool onCurt = false;
  bool isCookCalled = false;
  bool isCalledBox = false;
  engine::Ref<engine::GameObject> DeliveryTableNo;

  ~PLayerView() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override;
  void OnCollisionExit(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

  // Keeps the cook on the floor; a repeating delayed call.
  void UpdateplayerYpos();

  // One item from a machine into the hand; each re-arms itself every 0.2 s while it can.
  void MoveFirstFoodToHand();
  void MoveFriesToHand();
  void MoveCockeToHand();
  // One item from the hand onto the touched dining table; each chain starts its next item once
  // the previous one landed.
  void MoveBurgerToTable1();
  void MoveFriesToTable1();
  void MoveCokeToTable1();
  // One item from the hand onto the packaging table the cook stands at; items leave every
  // 0.02 s, so several can be in the air at once.
  void MoveBurgerToDeliveryTable();
  void MoveFriesToDeliveryTable();
  void MoveCokeToDeliveryTable();
  // Boxes: from a packaging table's stack into the hands, then onto the scooter or the window
  // counter, one at a time; the delayed-call names are the operation names.
  void MoveBoxToHand();
  void CallMoveBoxToHand();
  void MoveBoxToScooter();
  void MoveBoxToDriveThrow();
  // A packed box landed on `table`'s stack: a cook waiting on its box point takes it.
  void OnBoxStacked(PackagingView& table);
  // Trash: cleared from a dirty table into the hands, then thrown into the trash box.
  engine::Routine CollectTrash(engine::Ref<TableView> table);
  engine::Routine ClearTrash();
  // The capacity power-up: gloves and up to 13 items for 60 s.
  void OnCapacityPowerUpStart();
  void OnCapacityPowerUpStop();
  // Shows the carried food again (after the trash that hid it is gone).
  void ReActivateFoods();
  // Empties the three hand stacks.
  void ResetHand();
  // Food of `kind` that has left its hand slot for a table but still counts in the hand: a
  // burger counts until it lands, fries and coke leave the count as they leave the hand.
  int HandItemsInFlight(int kind) const;
  // Returns `object` to its pool after `time` seconds.
  engine::Routine DestroyObject(engine::GameObject* object, float time);

 private:
  void EnterMachineZone(int kind);
  void LeaveMachineZone(int kind);
  void MoveFoodToHand(int kind);
  void ServeTable(TableView& table);
  void MoveFoodToTable(int kind);
  void MoveFoodToDeliveryTable(int kind);
  void CollectMoneyZone(engine::GameObject& zone);
  // The box zones: a packaging table's box point, the scooter and the drive-thru window.
  bool EnterBoxZone(engine::GameObject& zone);
  bool LeaveBoxZone(engine::GameObject& zone);
  PackagingView* BoxTable() const;
  bool IsFoodOnHand() const;
  void TutorialBoxTaken();
  void TutorialAtWindow();

  // A box on its way from a stack to the hands, or the next one scheduled.
  bool isBoxComingToHand_ = false;
  // A box on its way to the scooter: its landing hands over the next one, so a call meanwhile
  // (the cook stepping out of the zone and back in) would aim a second box at the same slot.
  bool isBoxFlyingToScooter_ = false;

  // Food of each kind in flight to a table, so no drop aims past the table's last slot.
  int foodFlyingToTable_[3] = {0, 0, 0};
  // The same for the packaging table.
  int foodFlyingToDeliveryTable_[3] = {0, 0, 0};
  void ShowUpgradePannel(bool waiters, bool show);
  void Vibrate();
};

}  // namespace game
