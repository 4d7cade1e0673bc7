// A dining table: the meal item by item, the payouts into the money pile, collecting the pile,
// and turning dirty when the group leaves.
#include "game/dining/TableView.h"

#include <algorithm>

#include "engine/core/SafeNumber.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/dining/CustomerView.h"
#include "game/dining/CustomersController.h"
#include "game/dining/TableController.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "game/progression/DailyTaskView.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// Runs a dining table from the request for its first group to the dirty state a group leaves
// behind. A meal is a chain: EatStep consumes one item, FinishEaten pays for it and schedules the
// same food kind's step again, until the lead in Customer1Ontable has eaten its capacity and
// MoveCustomerAfterEat sends the group off. The lead's foodEaten and isCustomerEating stand for
// the whole group. Payouts and collecting meet in moneyTransferCount, which is both the number of
// bills counted in the pile and the next slot to fill; it grows when a bill lands, not when it is
// launched.
constexpr float kEatSeconds = 0.6f;
constexpr float kEatRecheckSeconds = 3.0f;
constexpr float kLeaveEatDelay = 1.0f;  // the cook left a table with food on it
constexpr int kBillsPerPayout = 3;
constexpr float kPayoutScale = 2.5f;
constexpr float kPayoutJumpPower = 4.0f;
constexpr float kBillFlightSeconds = 0.3f;
constexpr int kCollectFlights = 10;  // always ten bills fly to the cook, whatever the pile held
constexpr float kCollectJumpPower = 6.0f;
constexpr float kCollectGap = 0.001f;
constexpr float kChairTurnSeconds = 0.4f;
constexpr float kChairAsideYaw = -106.36f;
constexpr float kEffectSeconds = 3.0f;
constexpr float kWaiterClaimSeconds = 20.0f;

// Empty seats and customers without an animator are skipped, so callers can pass a whole group
// unchecked.
void SetBool(CustomerView* customer, const char* name, bool value) {
  if (customer != nullptr && customer->customerAnimator != nullptr) {
    customer->customerAnimator->SetBool(name, value);
  }
}

}  // namespace

// Everything one food kind's eat step touches.
struct TableView::Meal {
  // The references point at the table's own members: changing count or isOnTable through a Meal
  // changes the table, and a Meal must not outlive it.
  std::vector<engine::Ref<engine::GameObject>>& slots;
  int& count;
  bool& isOnTable;
  // Null while there is no CoockerView; EatStep then eats the item without a shrinking copy.
  const std::string* prefab;
  void (TableView::*step)();
};

TableView::Meal TableView::MealOf(int kind) {
  const CoockerView* machines = CoockerView::instance;
  // The kinds match the lead's orderNumber: 0 is burgers, 1 fries, 2 coke. The default also takes
  // any other value, so a Meal is returned in every case.
  switch (kind) {
    case 0:
      return {table1FirstFoodDummy, firstFoodOnFirstTableCount, isBurgerOnTable,
              machines ? &machines->firstFoodPrefab : nullptr, &TableView::EatBurgerByCustomer};
    case 1:
      return {table1FriesDummy, friesOnFirstTableCount, isFriesOnTable,
              machines ? &machines->secondFoodPrefab : nullptr, &TableView::EatFriesByCustomer};
    default:
      return {table1CokeDummy, cokeOnFirstTableCount, isCokeOnTable,
              machines ? &machines->thirdFoodPrefab : nullptr, &TableView::EatCokeByCustomer};
  }
}

TableView::~TableView() {
  // Only the table that instance currently names clears it; destroying another one leaves it
  // valid.
  if (instance == this) instance = nullptr;
}

void TableView::Start() {
  // The list holds bills in flight, and this is a starting capacity, not a limit.
  destroyableMoney.reserve(moneys.size() + 8);
  // The first chair stands for them all: ResetTable and ResetChairs derive the angles of every
  // chair from this one rotation.
  if (!chairs.empty() && chairs[0] != nullptr) chairDefaultRotation = chairs[0]->rotation();
  CustomersController* customers =
      Controller::instance ? Controller::instance->customersController : nullptr;
  if (customers != nullptr) {
    StartCoroutine(
        customers->InstantiateCustomers(customerCount, gameObject().position(), &gameObject()));
  }
}

void TableView::OnCollisionEnter(engine::Collider& other) {
  if (other.gameObject().tag == "Player") isPlayerOnTable = true;
}

void TableView::OnCollisionExit(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  isPlayerOnTable = false;
  const bool hasFood =
      firstFoodOnFirstTableCount > 0 || friesOnFirstTableCount > 0 || cokeOnFirstTableCount > 0;
  CustomerView* lead = Customer1Ontable;
  // EatStep returns without rescheduling while the cook beside the table is unloading, so the
  // cook's leaving starts the meal here. A lead already marked as eating is left alone.
  if (!hasFood || lead == nullptr || lead->isCustomerEating || !isTableBooked) return;
  // Food of any kind passed the test above, but only the ordered kind is started. An order for
  // burgers with just fries on the table reaches EatStep(0) and takes its branch for missing food.
  if (lead->orderNumber == 0) {
    Invoke(&TableView::EatBurgerByCustomer, kLeaveEatDelay);
  } else if (lead->orderNumber == 1) {
    Invoke(&TableView::EatFriesByCustomer, kLeaveEatDelay);
  } else if (lead->orderNumber == 2) {
    Invoke(&TableView::EatCokeByCustomer, kLeaveEatDelay);
  }
}

// Invoke is given a method without arguments, so each food kind has its own entry into EatStep.
void TableView::EatBurgerByCustomer() {
  EatStep(0);
}

void TableView::EatFriesByCustomer() {
  EatStep(1);
}

void TableView::EatCokeByCustomer() {
  EatStep(2);
}

void TableView::EatStep(int kind) {
  // A delayed step may fire after the group has gone. MoveCustomerAfterEat clears the booking,
  // which ends such a step here.
  if (!isTableBooked) return;
  Meal meal = MealOf(kind);
  const GlobalData* global = GlobalData::instance;
  const bool isUnloading = global && (global->isFoodOnHand || global->isFoodMovingToTable);
  if (kind == 0 && meal.count == static_cast<int>(meal.slots.size())) {
    isPlayerOnTable = false;  // a table full of burgers is eaten even with the cook beside it
  } else if (isPlayerOnTable && isUnloading) {
    return;  // nobody eats while the cook is still unloading
  }
  CustomerView* lead = Customer1Ontable;
  if (lead == nullptr) return;
  // Capacity is tested before food, so a group that has had enough leaves even with items
  // remaining, and ResetTable clears those. With a capacity of 3, three steps eat and the fourth
  // finds 3 >= 3.
  if (lead->foodEaten >= lead->foodEatingcapacity) {
    if (kind == 0 && lead->isItFirstCustomer) {
      if (TutorialController* tutorial = TutorialController::instance) {
        Show(tutorial->table1Indicator, true);
        tutorial->SetText("Clean the table");
        tutorial->ShowText(true);
      }
      // Cleared even without a tutorial, so this customer cannot bring up the hint a second time.
      lead->isItFirstCustomer = false;
    }
    MoveCustomerAfterEat();
    return;
  }
  // Any count other than 1 is handled as four seats; seats without a customer are null and drop
  // out in SetBool.
  const bool isGroup = customerCount != 1;
  CustomerView* others[] = {Customer2Ontable, Customer3Ontable, Customer4Ontable};
  if (meal.count < 1) {
    lead->InvokEat(kEatRecheckSeconds);
    // With the flag down, OnCollisionExit can start the meal again once the cook has brought food
    // and walks away.
    lead->isCustomerEating = false;
    // Index -1 is the lead and 0 to 2 are the other seats, so a lone customer gets a single pass.
    for (int i = -1; i < (isGroup ? 3 : 0); ++i) {
      CustomerView* c = i < 0 ? lead : others[i];
      SetBool(c, "SitIdle", true);
      SetBool(c, "Sit", false);
      SetBool(c, "Eat", false);
    }
    return;
  }
  SetBool(lead, "SitIdle", false);
  if (isGroup) {
    for (CustomerView* c : others) SetBool(c, "SitIdle", false);
  }
  // Burgers restart their chain; fries and coke leave running chains alone, so two may overlap.
  if (kind == 0) CancelInvoke();
  lead->CancelInvokEat();
  PlayEatAnimation();
  lead->isCustomerEating = true;
  // Items go from the top down: a count of 5 takes slot 4, which is hidden once a pooled copy
  // stands in its place to shrink. A count larger than the slot list finds no slot, but the item
  // is still eaten and paid for.
  const int top = meal.count - 1;
  engine::GameObject* slot = top < static_cast<int>(meal.slots.size()) ? meal.slots[top] : nullptr;
  engine::GameObject* item = nullptr;
  if (slot != nullptr && meal.prefab != nullptr) {
    item = scene().pools().Spawn(*meal.prefab, slot->position(), slot->rotation());
  }
  Show(slot, false);
  // Both counts change as the bite begins, so a step that overlaps the 0.6 s shrink takes the next
  // item down instead of the same one.
  ++lead->foodEaten;
  --meal.count;
  // With no copy there is no tween to call FinishEaten, and without this direct call the item
  // would go unpaid and the chain would stop.
  if (item == nullptr) {
    FinishEaten(nullptr, kind);
    return;
  }
  scene()
      .tweens()
      .DoScale(*item, 0.0f, kEatSeconds)
      .SetEase(engine::Ease::InOutBack)
      .OnComplete([this, item, kind] { FinishEaten(item, kind); });
}

void TableView::FinishEaten(engine::GameObject* item, int kind) {
  // Each payout asks for three bills. A lone customer gives 1 payout per item and a group 2, and a
  // VIP adds 2, so a group with a VIP brings 4 payouts, or 12 bills.
  const int payouts = (customerCount == 1 ? 1 : 2) + (isVipCustomerOnTable ? 2 : 0);
  for (int i = 0; i < payouts; ++i) InstanceAndMoveMoney1Customer();
  if (item != nullptr) scene().pools().Return(*item);
  Meal meal = MealOf(kind);
  // The count fell when the bite began; the flag follows only now that the item has finished
  // shrinking.
  if (meal.count < 1) meal.isOnTable = false;
  const TableController* tables =
      Controller::instance ? Controller::instance->tableController : nullptr;
  const bool isBoosted = tables != nullptr && tables->isEatSpeedUpActivated;
  // Scheduled even when no food is left, because the next EatStep is what decides between leaving
  // and waiting for more.
  Invoke(meal.step, isBoosted ? kBoostedEatPause : kEatPause);
}

void TableView::InstanceAndMoveMoney1Customer() {
  if (moneyInstancePos == nullptr) return;
  const engine::Vec3 from = moneyInstancePos->position();
  // Only landed bills count here, so more can be launched than there are free slots. With one slot
  // free and 12 bills in the air, LandBill shows one and returns the other 11 uncounted.
  if (moneyTransferCount >= static_cast<int>(moneys.size())) return;  // the pile is full
  for (int i = 0; i < kBillsPerPayout; ++i) LaunchBill(from);
}

void TableView::InstanceAndMoveMoney4Customer() {
  if (moneyTransferCount >= static_cast<int>(moneys.size())) return;
  engine::GameObject* seats[] = {customerSitPos, customerSitPos2, customerSitPos3, customerSitPos4,
                                 customerSitPos4};
  for (engine::GameObject* seat : seats) {
    if (seat != nullptr) LaunchBill(seat->position());
  }
}

void TableView::LaunchBill(engine::Vec3 from) {
  engine::GameObject* bill = scene().pools().Spawn(moneyPrefab, from, engine::kIdentity);
  if (bill == nullptr) return;
  bill->SetLocalScale(engine::Vec3{kPayoutScale});
  // Bills destroyed in flight never land; their entries read empty and make room here.
  std::erase_if(destroyableMoney, [](const engine::Ref<engine::GameObject>& b) { return !b; });
  // LandBill removes the entry again when the bill arrives.
  destroyableMoney.push_back(bill);
  // Bills launched together all aim at the same slot; each landing fills the next one.
  const engine::GameObject* slot = SlotAt(moneys, moneyTransferCount);
  // Without a slot to aim at, the bill jumps in place and still goes through LandBill.
  const engine::Vec3 to = slot != nullptr ? slot->position() : from;
  scene()
      .tweens()
      .DoJump(*bill, to, kPayoutJumpPower, 1, kBillFlightSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, bill] { LandBill(bill); });
}

void TableView::LandBill(engine::GameObject* bill) {
  // A bill landing on a full pile goes back to the pool uncounted: the pile never counts more
  // bills than it has slots.
  if (moneyTransferCount < static_cast<int>(moneys.size())) {
    Show(moneys[moneyTransferCount], true);
    ++moneyTransferCount;
  }
  const auto it = std::find(destroyableMoney.begin(), destroyableMoney.end(), bill);
  if (it != destroyableMoney.end()) destroyableMoney.erase(it);
  scene().pools().Return(*bill);
}

engine::Routine TableView::CollectMoney() {
  if (moneyTransferCount < 1) co_return;
  const Controller* hub = Controller::instance;
  // Held across the waits between flights, so as references.
  const engine::Ref<CurrencyController> money = hub ? hub->currencyController : nullptr;
  if (money != nullptr) {
    money->AddMoney(engine::SafeNumber::Multiply(moneyTransferCount, money->perBundelMoney));
  }
  if (hub != nullptr && hub->uiController != nullptr) hub->uiController->UpdateMoneyTexts();
  // Zeroed before the first wait, so a second call during the flights cannot pay for the same
  // bills again.
  moneyTransferCount = 0;
  if (hub != nullptr && hub->gameController != nullptr) hub->gameController->PlayHaptic();
  const engine::Ref<PLayerView> cook = PLayerView::instance;
  // The flights are only for show, as the sum is already paid. A pile of 6 slots gives 6 flights,
  // starting from the lowest slots whether or not they held a bill.
  const int flights = std::min(kCollectFlights, static_cast<int>(moneys.size()));
  for (int i = 0; i < flights; ++i) {
    if (SoundManager::instance != nullptr) {
      SoundManager::instance->PlaySound(SoundManager::instance->cash);
    }
    const engine::GameObject* slot = moneys[i];
    engine::GameObject* bill =
        money && slot
            ? scene().pools().Spawn(money->moneyPrefab, slot->position(), slot->rotation())
            : nullptr;
    if (bill != nullptr) {
      bill->SetLocalScale(engine::Vec3{3.0f, 5.0f, 3.0f});
      // With no cook or no moneyMovePos the bill jumps where it is and then returns to the pool as
      // usual.
      const engine::Vec3 to =
          cook && cook->moneyMovePos ? cook->moneyMovePos->position() : bill->position();
      // The callback captures the scene instead of the table, so the bill's return does not depend
      // on the table still existing.
      engine::Scene& world = scene();
      world.tweens()
          .DoJump(*bill, to, kCollectJumpPower, 1, kBillFlightSeconds)
          .SetEase(engine::Ease::Linear)
          .OnComplete([&world, bill] { world.pools().Return(*bill); });
    }
    co_await engine::Wait{kCollectGap};
  }
  for (engine::GameObject* slot : moneys) Show(slot, false);
}

engine::Routine TableView::WaitAndRecheck() {
  co_await engine::Wait{kWaiterClaimSeconds};
  // Cleared without checking whether a waiter came, so a claim made when this routine starts does
  // not outlast the 20 s.
  isWaiterCommingToCollect = false;
}

void TableView::MoveCustomerAfterEat() {
  // Dropped first, so eat steps that are still pending end at once in EatStep while the table
  // stays unbooked.
  isTableBooked = false;
  isVipCustomerOnTable = false;
  if (DailyTaskView::instance != nullptr) DailyTaskView::instance->CustomerServedCount(1);
  const bool isGroup = customerCount != 1;
  CustomerView* group[] = {Customer1Ontable, Customer2Ontable, Customer3Ontable, Customer4Ontable};
  const int leaving = isGroup ? 4 : 1;
  for (int i = 0; i < leaving; ++i) {
    if (CustomerView* c = group[i]) {
      Show(c->food1Image, false);
      Show(c->food2Image, false);
      Show(c->food3Image, false);
    }
  }
  if (Customer1Ontable != nullptr) Customer1Ontable->isCustomerEating = false;
  if (isGroup) customersInTable = 0;
  ResetTable();
  const CustomersController* customers =
      Controller::instance ? Controller::instance->customersController : nullptr;
  for (int i = 0; i < leaving; ++i) {
    CustomerView* c = group[i];
    if (c == nullptr) continue;
    if (c->agent != nullptr) c->agent->SetEnabled(true);
    c->isComming = false;
    // If the controller or its destroyPos is missing, the customer gets no new destination but
    // still switches to the Run animation below.
    if (c->agent != nullptr && customers != nullptr && customers->destroyPos != nullptr) {
      c->agent->SetDestination(customers->destroyPos->position());
    }
    SetBool(c, "Sit", false);
    SetBool(c, "Eat", false);
    SetBool(c, "SitIdle", false);
    SetBool(c, "Run", true);
  }
}

void TableView::PlayEatAnimation() {
  CustomerView* group[] = {Customer1Ontable, Customer2Ontable, Customer3Ontable, Customer4Ontable};
  const int eating = customerCount != 1 ? 4 : 1;
  for (int i = 0; i < eating; ++i) {
    SetBool(group[i], "Eat", true);
    SetBool(group[i], "SitIdle", false);
  }
}

// Leaves the table without food but dirty: trash shown, chairs turned aside. Turning the chairs
// back is left to ResetChairs, and the trash flag is not lowered here.
void TableView::ResetTable() {
  const TableController* tables =
      Controller::instance ? Controller::instance->tableController : nullptr;
  if (tables != nullptr && !tables->effects.empty() && heartEffect != nullptr) {
    // Used directly as an index, so this relies on Range leaving out its upper bound: three
    // effects must give 0, 1 or 2.
    const int pick = scene().random().Range(0, static_cast<int>(tables->effects.size()));
    engine::GameObject* effect =
        scene().pools().Spawn(tables->effects[pick], heartEffect->position(), engine::kIdentity);
    // The delayed return keeps the effect in the scene for 3 s before the pool takes it back.
    if (effect != nullptr) scene().pools().Return(*effect, kEffectSeconds);
  }
  firstFoodOnFirstTableCount = 0;
  friesOnFirstTableCount = 0;
  cokeOnFirstTableCount = 0;
  isTrashOnTable = true;
  isTrashCollectedByPlayer = false;
  isBurgerOnTable = false;
  isFriesOnTable = false;
  isCokeOnTable = false;
  // The counts are already zero, so they cannot tell which slots were in use; every slot is hidden
  // instead.
  for (auto* slots : {&table1FirstFoodDummy, &table1FriesDummy, &table1CokeDummy}) {
    for (engine::GameObject* slot : *slots) Show(slot, false);
  }
  // The turned-aside angles take the default rotation's x and z components as degrees.
  const engine::Vec3 aside{chairDefaultRotation.x, kChairAsideYaw, chairDefaultRotation.z};
  for (engine::GameObject* chair : chairs) {
    if (chair != nullptr) scene().tweens().DoRotate(*chair, aside, kChairTurnSeconds);
  }
  for (engine::GameObject* piece : trashes) Show(piece, true);
}

void TableView::ResetChairs() {
  // DoRotate takes Euler degrees, so the stored quaternion is converted first. All chairs turn to
  // the first one's starting rotation.
  const engine::Vec3 upright = engine::ToEulerDegrees(chairDefaultRotation);
  for (engine::GameObject* chair : chairs) {
    if (chair != nullptr) scene().tweens().DoRotate(*chair, upright, kChairTurnSeconds);
  }
}

void TableView::CancelAllInvoke() {
  // This stops delayed calls such as a pending eat step, but not tweens. An item already shrinking
  // still reaches FinishEaten, which pays and schedules a new step.
  CancelInvoke();
}

void TableView::Describe(engine::Inspector& out) const {
  out.Field("customerCount", customerCount);
  out.Field("customersInTable", customersInTable);
  out.Field("moneyTransferCount", moneyTransferCount);
  out.Field("firstFoodOnFirstTableCount", firstFoodOnFirstTableCount);
  out.Field("friesOnFirstTableCount", friesOnFirstTableCount);
  out.Field("cokeOnFirstTableCount", cokeOnFirstTableCount);
  out.Field("isTableBooked", isTableBooked);
  out.Field("isVipCustomerOnTable", isVipCustomerOnTable);
  out.Field("isBurgerOnTable", isBurgerOnTable);
  out.Field("isFriesOnTable", isFriesOnTable);
  out.Field("isCokeOnTable", isCokeOnTable);
  out.Field("isPlayerOnTable", isPlayerOnTable);
  out.Field("isTrashOnTable", isTrashOnTable);
  out.Field("isTrashCollectedByPlayer", isTrashCollectedByPlayer);
  out.Field("isWaiterCommingToCollect", isWaiterCommingToCollect);
}

}  // namespace game
