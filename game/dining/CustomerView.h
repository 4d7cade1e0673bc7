// One customer: walks to its table on the navigation mesh, takes a seat, shows its order,
// eats through the table, then runs to the exit and goes back to the pool.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class NavAgent;
}  // namespace engine

namespace game {

class CustomerView : public engine::Component {
 public:
  engine::Ref<engine::Animator> customerAnimator;
  engine::Ref<engine::GameObject> noSeatText;
  engine::Ref<engine::Animator> vipAnimator;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::GameObject> targetTable;
  engine::Ref<engine::GameObject> food1Image;  // order bubbles: burger, fries, coke
  engine::Ref<engine::GameObject> food2Image;
  engine::Ref<engine::GameObject> food3Image;
  engine::Ref<engine::GameObject> trigger;  // "Customer Trigger" zone while in the counter line
  int foodEatingcapacity = 3;               // items eaten before leaving [Limit: >= 1]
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
  // A bubble as last turned to the camera under a parent. Its local rotation is all the turn
  // writes, and that comes from the facing and the parent's world rotation alone: while those
  // bits and the local rotation left behind are unchanged, turning it again would write the
  // same bits, whichever object the bubble is (a customer that walks without turning moves
  // its bubbles but does not turn them). A bubble without a parent is simply turned again.
  struct Billboard {
    bool isKnown = false;
    engine::Quat parentRotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Quat localRotation{0.0f, 0.0f, 0.0f, 0.0f};
  };

  // Turns one bubble to the facing unless what the turn depends on is as it left it.
  void FaceCamera(engine::GameObject* bubble, Billboard& last);
  // Turns the bubble to the facing and notes what the turn left behind.
  void Reaim(engine::GameObject& bubble, Billboard& last);

  // A line customer that reached the one ahead or the head of the line stops on the path.
  void StopFollowingPath();
  bool IsWalkingTheLine() const;
  // Takes the seat of the table this customer was sent to (its trigger touched the table).
  void TakeSeat();

  engine::Quat eyeRotation_{0.0f, 0.0f, 0.0f, 0.0f};  // none yet
  engine::Quat facing_{1.0f, 0.0f, 0.0f, 0.0f};
  Billboard billboards_[3];
};

}  // namespace game
