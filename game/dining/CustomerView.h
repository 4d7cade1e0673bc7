// One customer: walks to its table on the navigation mesh, takes a seat, shows its order,
// eats through the table, then runs to the exit and goes back to the pool.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class NavAgent;
}  // namespace engine

namespace game {

class CustomerView : public engine::Component {
 public:
  engine::Animator* customerAnimator = nullptr;
  engine::GameObject* noSeatText = nullptr;
  engine::Animator* vipAnimator = nullptr;
  engine::NavAgent* agent = nullptr;
  engine::GameObject* targetTable = nullptr;
  engine::GameObject* food1Image = nullptr;  // order bubbles: burger, fries, coke
  engine::GameObject* food2Image = nullptr;
  engine::GameObject* food3Image = nullptr;
  engine::GameObject* trigger = nullptr;  // "Customer Trigger" zone while in the counter line
  int foodEatingcapacity = 3;             // items eaten before leaving [Limit: >= 1]
  int foodEaten = 0;
  bool isCustomerEating = false;
  bool isComming = false;
  bool isGoing = false;
  bool isItFirstCustomer = false;
  int orderNumber = 0;  // 0 burger, 1 fries, 2 coke
  bool isVipCustomer = false;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

  engine::Routine SitOnTable();
  void Eat();
  void InvokEat(float time);
  void CancelInvokEat();
  void TriggerWalkAnim();
  void StopTriggerWalkAnim();
  void CheckForWalkAnimation();
  void ResetOrders();

 private:
  // A line customer that reached the one ahead or the head of the line stops on the path.
  void StopFollowingPath();
  // Takes the seat of the table this customer was sent to (its trigger touched the table).
  void TakeSeat();
};

}  // namespace game
