// A customer: its order, taking a seat, the eat checks it runs for its table, and leaving.
#include "game/dining/CustomerView.h"

#include <cstring>

#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "game/dining/TableView.h"
#include "game/frame/PathFollowMod.h"
#include "game/frame/SlotStack.h"
#include "game/progression/AllLockAndUnlockView.h"

namespace game {
namespace {

// Starts and stops at full speed at once.
constexpr float kInstantAcceleration = 2147483648.0f;
constexpr float kSitWait = 1.0f;
constexpr float kWalkAnimPeriod = 0.2f;

void SetBool(engine::Animator* animator, const char* name, bool value) {
  if (animator != nullptr) animator->SetBool(name, value);
}

}  // namespace

void CustomerView::OnEnable() {
  if (agent != nullptr) agent->acceleration = kInstantAcceleration;
  ResetOrders();
}

void CustomerView::ResetOrders() {
  const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
  if (unlocks == nullptr) return;
  const bool burger = unlocks->IsBurgerUnlocked();
  const bool fries = unlocks->IsFriesUnlocked();
  const bool coke = unlocks->IsCokeUnlocked();
  // Any other combination keeps the order the customer had.
  if (burger && fries && coke) {
    orderNumber = scene().random().Range(0, 3);
  } else if (burger && fries) {
    orderNumber = scene().random().Range(0, 2);
  } else if (burger && !coke) {
    orderNumber = 0;
  }
}

// Runs for each bubble of every customer each frame, so the check is inline at its three calls
// and reads no transform version (reading one walks up the parents): the parent's rotation and
// the bubble's own are all the turn depends on. The turn itself is out of line.
[[gnu::always_inline]] inline void CustomerView::FaceCamera(engine::GameObject* bubble,
                                                            Billboard& last) {
  if (bubble == nullptr) return;
  const engine::GameObject* parent = bubble->parent();
  if (last.isKnown && parent != nullptr) {
    const engine::Quat parentRotation = parent->rotation();
    const engine::Quat local = bubble->localRotation();
    if (std::memcmp(&last.parentRotation, &parentRotation, sizeof parentRotation) == 0 &&
        std::memcmp(&last.localRotation, &local, sizeof local) == 0) {
      return;
    }
  }
  Reaim(*bubble, last);
}

void CustomerView::Update() {
  const engine::Camera* camera = gameObject().scene().mainCamera();
  if (camera == nullptr) return;
  // The bubbles face the camera; most frames neither the camera nor a seated customer turns,
  // and turning them again to the same facing would write the same bits.
  const engine::Quat eye = camera->gameObject().rotation();
  if (std::memcmp(&eye, &eyeRotation_, sizeof eye) != 0) {
    eyeRotation_ = eye;
    facing_ = engine::LookRotation(eye * engine::kForward, eye * engine::kUp);
    for (Billboard& last : billboards_) last.isKnown = false;  // all turn to the new facing
  }
  FaceCamera(food1Image, billboards_[0]);
  FaceCamera(food2Image, billboards_[1]);
  FaceCamera(food3Image, billboards_[2]);
}

void CustomerView::Reaim(engine::GameObject& bubble, Billboard& last) {
  bubble.SetRotation(facing_);
  const engine::GameObject* parent = bubble.parent();
  last.isKnown = parent != nullptr;
  if (parent != nullptr) last.parentRotation = parent->rotation();
  last.localRotation = bubble.localRotation();
}

void CustomerView::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();
  if (isComming && targetTable != nullptr && zone.layer() == 6 && zone.tag == targetTable->tag) {
    TakeSeat();
  } else if (!isComming && zone.tag == "DestroyPos") {
    foodEaten = 0;
    isCustomerEating = false;
    Show(trigger, false);
    CancelInvoke();  // a pooled customer runs no eat checks for its old table
    SetEnabled(false);
    scene().pools().Return(gameObject());
  } else if (zone.tag == "Customer Trigger" && IsWalkingTheLine()) {
    StopFollowingPath();
    SetBool(customerAnimator, "Idle", true);
  } else if (zone.tag == "CounterEndTrigger" && IsWalkingTheLine()) {
    StopFollowingPath();
    Show(noSeatText, true);
    SetBool(customerAnimator, "Idle", true);
  }
}

bool CustomerView::IsWalkingTheLine() const {
  // Customers walking to a table or out of the restaurant cross the line's zones too; only the
  // ones moving up the line stop in them.
  const PathFollowMod* follower = gameObject().GetComponent<PathFollowMod>();
  return follower != nullptr && follower->enabled();
}

void CustomerView::StopFollowingPath() {
  if (PathFollowMod* follower = gameObject().GetComponent<PathFollowMod>()) {
    follower->SetEnabled(false);
    // A customer still in line stays put: its agent must not walk it back to an old target.
    if (!isComming && agent != nullptr) agent->SetEnabled(false);
  }
}

void CustomerView::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag == "CounterEndTrigger") Show(noSeatText, false);
}

void CustomerView::TakeSeat() {
  TableView* table = targetTable ? targetTable->GetComponent<TableView>() : nullptr;
  // A seated customer's agent is off: touching the table again takes no second seat.
  if (table == nullptr || (agent != nullptr && !agent->enabled())) return;
  StopTriggerWalkAnim();
  engine::GameObject* seat = table->customerSitPos;
  if (table->customerCount != 1) {
    // Tested from the back so that each arrival takes exactly one seat.
    engine::GameObject* seats[] = {table->customerSitPos, table->customerSitPos2,
                                   table->customerSitPos3, table->customerSitPos4};
    const int taken = table->customersInTable;
    if (taken >= 4) return;
    seat = seats[taken];
    if (taken >= 1 && table->Customer1Ontable != nullptr) {
      orderNumber = table->Customer1Ontable->orderNumber;
    }
    ++table->customersInTable;
  }
  if (agent != nullptr) agent->SetEnabled(false);
  Show(food1Image, orderNumber == 0);
  Show(food2Image, orderNumber == 1);
  Show(food3Image, orderNumber == 2);
  if (seat != nullptr) {
    gameObject().SetPosition(seat->position());
    gameObject().SetRotation(seat->localRotation());
  }
  StartCoroutine(SitOnTable());
}

engine::Routine CustomerView::SitOnTable() {
  if (TableView* table = targetTable ? targetTable->GetComponent<TableView>() : nullptr) {
    table->isTableBooked = true;
  }
  SetBool(customerAnimator, "Sit", true);
  SetBool(customerAnimator, "Idle", false);
  SetBool(customerAnimator, "Eat", false);
  SetBool(customerAnimator, "SitIdle", false);
  co_await engine::Wait{kSitWait};
  Eat();
}

void CustomerView::Eat() {
  TableView* table = targetTable ? targetTable->GetComponent<TableView>() : nullptr;
  if (table == nullptr) return;
  if (!table->isBurgerOnTable && !table->isFriesOnTable && !table->isCokeOnTable) return;
  const int counts[] = {table->firstFoodOnFirstTableCount, table->friesOnFirstTableCount,
                        table->cokeOnFirstTableCount};
  if (orderNumber < 0 || orderNumber > 2 || counts[orderNumber] < 1) return;
  isCustomerEating = true;
  SetBool(customerAnimator, "Eat", true);
  SetBool(customerAnimator, "SitIdle", false);
  if (orderNumber == 0) {
    table->EatBurgerByCustomer();
  } else if (orderNumber == 1) {
    table->EatFriesByCustomer();
  } else {
    table->EatCokeByCustomer();
  }
}

void CustomerView::InvokEat(float time) {
  InvokeRepeating(&CustomerView::Eat, time, time);
}

void CustomerView::CancelInvokEat() {
  CancelInvoke(&CustomerView::Eat);
}

void CustomerView::TriggerWalkAnim() {
  InvokeRepeating(&CustomerView::CheckForWalkAnimation, 0.0f, kWalkAnimPeriod);
}

void CustomerView::StopTriggerWalkAnim() {
  CancelInvoke(&CustomerView::CheckForWalkAnimation);
}

void CustomerView::CheckForWalkAnimation() {
  if (customerAnimator != nullptr && customerAnimator->GetBool("Idle")) {
    customerAnimator->SetBool("Idle", false);
  }
}

void CustomerView::Describe(engine::Inspector& out) const {
  out.Field("foodEatingcapacity", foodEatingcapacity);
  out.Field("foodEaten", foodEaten);
  out.Field("isCustomerEating", isCustomerEating);
  out.Field("isComming", isComming);
  out.Field("isItFirstCustomer", isItFirstCustomer);
  out.Field("orderNumber", orderNumber);
  out.Field("isVipCustomer", isVipCustomer);
}

}  // namespace game
