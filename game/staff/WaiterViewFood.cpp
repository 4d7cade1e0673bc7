// A waiter's food side: loading at a machine, the serving draw, and putting the load down on a
// table or the second packaging table.
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/delivery/PackagingView.h"
#include "game/dining/CustomerView.h"
#include "game/dining/TableView.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SlotStack.h"
#include "game/kitchen/CoockerView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/staff/WaiterKind.h"
#include "game/staff/WaiterView.h"

namespace game {

// Carries food from a machine to the hand and on to a dining or packaging table, one flying item
// at a time. EnterMachineZone starts a repeating LoadStep; a full hand or an emptied machine leads
// to MoveToTable, which draws a target that accepts the food. Arrival there starts PutDown or
// DeliverStep, where each landing triggers the next item. Landing callbacks return the item to the
// pool first and then stop if runId_ has changed. The hand count falls only on landing, and
// leavingHand_ covers items still in the air.
void WaiterView::EnterMachineZone(int kind) {
  // Once at a machine the waiter must not be sent off to a dirty table in the middle of loading.
  CancelInvoke(&WaiterView::CheckForTrashOnTable);
  // A waiter carrying trash walks on to the trash box whatever it passes.
  if (trashOnHandCount > 0 || onTheWayToTrash) return;
  // Zones of other machines on the way are ignored: a waiter going for coke that crosses the
  // burger zone leaves here, so one run loads one kind.
  const bool going[] = {isGoingForBurger, isGoingForFries, isGoingForCoke};
  for (int other = 0; other < 3; ++other) {
    if (other != kind && going[other]) return;
  }
  Kind k = KindOf(kind);
  // An empty machine has its cooking stopped and started afresh before the waiter begins to wait
  // for stored to rise.
  if (k.machine != nullptr && *k.stored <= 0) {
    (k.machine->*k.stopCooking)();
    (k.machine->*k.cookAndStack)();
  }
  if (kind == 0) Callburger();
  if (kind == 1) CallFries();
  if (kind == 2) CallCoke();
}

void WaiterView::Callburger() {
  SetAgentOn(false);
  SetBase(State::idleWithBox);
  InvokeRepeating(&WaiterView::MoveBurgerToHand, kLoadPeriod, kLoadPeriod);
}
void WaiterView::CallFries() {
  SetAgentOn(false);
  SetBase(State::idleWithBox);
  InvokeRepeating(&WaiterView::MoveFriesToHand, kLoadPeriod, kLoadPeriod);
}
void WaiterView::CallCoke() {
  SetAgentOn(false);
  SetBase(State::idleWithBox);
  InvokeRepeating(&WaiterView::MoveCokeToHand, kLoadPeriod, kLoadPeriod);
}

// The scheduler is given member functions without arguments, so each kind needs its own named step
// that can be cancelled separately.
void WaiterView::MoveBurgerToHand() {
  LoadStep(0);
}
void WaiterView::MoveFriesToHand() {
  LoadStep(1);
}
void WaiterView::MoveCokeToHand() {
  LoadStep(2);
}

void WaiterView::LoadStep(int kind) {
  Kind k = KindOf(kind);
  if (k.machine == nullptr) return;
  // Nothing to take: the repeat is replaced by one that waits three seconds before it resumes the
  // normal pace.
  if (*k.stored <= 0) {
    CancelInvoke(k.load);
    InvokeRepeating(k.load, kEmptyMachinePause, kLoadPeriod);
    return;
  }
  engine::GameObject* aim = SlotAt(k.handSlots, k.onHand);
  // A full hand (or no slot left to fill) ends loading as a landing would.
  if (k.onHand >= maxFoodOnHandCount || aim == nullptr) {
    CancelInvoke(k.load);
    MoveToTable(kind);
    return;
  }
  // Tested before the decrement, because taking this item is what brings the machine below its
  // maximum.
  if (*k.stored == k.max) Show(k.maxLabel, false);
  // Slots fill from index 0, so with 5 stored the top item is in slot 4.
  engine::GameObject* top = SlotAt(*k.machineSlots, *k.stored - 1);
  const engine::Vec3 from = top ? top->position() : gameObject().position();
  const engine::Quat turn = top ? top->rotation() : engine::kIdentity;
  engine::GameObject* item = scene().pools().Spawn(*k.prefab, from, turn);
  Show(top, false);
  --*k.stored;
  // The waiter sets off while this last item is still in flight. The run number has not changed,
  // so the item still counts on landing.
  if (*k.stored == 0) {
    CancelInvoke(k.load);
    MoveToTable(kind);
    (k.machine->*k.stopCooking)();
    k.cookAgain(*k.machine);
    *k.isCooking = true;
  }
  if (item == nullptr) return;
  const int run = runId_;
  scene()
      .tweens()
      .DoJump(*item, aim->position(), kJumpPower, 1, kFlightSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, item, kind, run] {
        // Comes before the run check, so an item from an abandoned run still goes back to the
        // pool.
        scene().pools().Return(*item);
        if (run != runId_) return;  // the run it was loaded for is over
        Kind l = KindOf(kind);
        // The old count is the index of the free slot: with 1 in hand, slot 1 is shown and the
        // count becomes 2.
        Show(SlotAt(l.handSlots, l.onHand), true);
        ++l.onHand;
        // If the emptied machine already sent the waiter off, this second MoveToTable clears the
        // earlier claim and draws again.
        if (l.onHand >= maxFoodOnHandCount) {
          CancelInvoke(l.load);
          MoveToTable(kind);
          if (l.machine != nullptr && !*l.isCooking) {
            l.cookAgain(*l.machine);
            *l.isCooking = true;
          }
        }
      });
}

// Draws 6 to 8 are tables 5 to 7, because 4 and 5 belong to the packaging tables.
engine::GameObject* WaiterView::DrawTarget(int d) const {
  const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
  if (unlocks == nullptr) return nullptr;
  switch (d) {
    case 0:
      return unlocks->table1;
    case 1:
      return unlocks->table2;
    case 2:
      return unlocks->table3;
    case 3:
      return unlocks->table4;
    case 5:
      return unlocks->packingTable2;
    case 6:
      return unlocks->table5;
    case 7:
      return unlocks->table6;
    case 8:
      return unlocks->table7;
    default:
      return nullptr;
  }
}

bool WaiterView::Accepts(int d, int foodNo) const {
  if (d == 4) return false;
  // Takes any food once unlocked, whatever it already holds. From then on MoveToTable finds at
  // least this target, so standing and waiting happens only before the unlock.
  if (d == 5) {
    const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
    return unlocks != nullptr && unlocks->IsPackTable2Unlocked();
  }
  engine::GameObject* object = DrawTarget(d);
  const TableView* table = object ? object->GetComponent<TableView>() : nullptr;
  if (table == nullptr || table->Customer1Ontable == nullptr) return false;
  if (table->isTrashOnTable) return false;
  return table->Customer1Ontable->orderNumber == foodNo;
}

// Scans the targets first to learn whether one accepts the food, then draws at random until it
// hits one. Without the scan, a load nobody wants would use up the whole draw limit.
void WaiterView::MoveToTable(int foodNo) {
  ClearTableFlags();
  SetAgentOn(true);
  SetBase(State::walkWithBox);
  bool any = false;
  for (int d = 0; d <= 8 && !any; ++d) any = Accepts(d, foodNo);
  if (!any) {
    // Nobody to serve: hold the load, stand, and look again in a moment.
    if (agent) agent->ResetPath();
    SetBase(State::idleWithBox);
    // Only the first failed look sets the time; retries keep it. Standing since 100, the waiter
    // looks again about every second and drops the load at about 110.
    if (standingSince_ < 0.0f) standingSince_ = scene().time();
    // The redraws come on whole seconds: a frame's rounding must not cost one more.
    if (scene().time() - standingSince_ >= kGiveUpServing - 0.01f) {
      ResetAndBackToCurt();
      return;
    }
    // RetryServingDraw takes no argument, so the food number waits here.
    pendingServeFood_ = foodNo;
    CancelInvoke(&WaiterView::RetryServingDraw);
    Invoke(&WaiterView::RetryServingDraw, kRedrawPeriod);
    return;
  }
  standingSince_ = -1.0f;
  pendingServeFood_ = -1;
  CancelInvoke(&WaiterView::RetryServingDraw);
  for (int i = 0; i < kMaxTableDraws; ++i) {
    const int d = scene().random().Range(0, 9);
    if (!Accepts(d, foodNo)) continue;
    // Indexed by the draw number, so tablePoints must keep the same order as DrawTarget.
    engine::GameObject* point = SlotAt(tablePoints, d);
    if (d == 5) {
      isDeliveryTable2 = true;
      WalkTo(point);
      return;
    }
    randomSelectedTable = DrawTarget(d);
    // Skips the two packaging draws: 2 becomes table 3, and 6 becomes table 5.
    const int number = d < 4 ? d + 1 : d - 1;
    if (bool* flag = TableFlag(number)) *flag = true;
    // Tells WhenReachedToTable that the waiter comes with food and not to collect trash.
    onTheWayToServe = true;
    WalkTo(point);
    targetTable = randomSelectedTable;
    engine::Log::Line("Going To Correct Table");
    return;
  }
}

void WaiterView::RetryServingDraw() {
  if (pendingServeFood_ >= 0) MoveToTable(pendingServeFood_);
}

// Sorts out an arrival by the table's state. Accepts refuses dirty tables, so trash met while
// serving appeared during the walk, and the load is dropped for a new run. Trash met when not
// serving is collected.
void WaiterView::WhenReachedToTable(TableView* tableView) {
  if (tableView == nullptr) return;
  const bool carries =
      firstFoodOnhandCount > 0 || secondFoodOnhandCount > 0 || thirdFoodOnhandCount > 0;
  // Otherwise the flag left from an earlier clearing would turn a loaded waiter away further down.
  if (carries) tableView->isTrashCollectedByPlayer = false;
  if (tableView->isTrashOnTable) {
    if (onTheWayToServe) {
      if (carries) {
        engine::Log::Line("Going to random Table");
        ResetAndBackToCurt();
      }
    } else {
      engine::Log::Line("Collecting Trash");
      StartCoroutine(CollectTrash(tableView));
    }
    return;
  }
  if (tableView->isTrashCollectedByPlayer) {
    engine::Log::Line("Trash Already Collected");
    MoveWaiterToCurt();
    return;
  }
  if (!onTheWayToServe) {
    // Another waiter cleared the claimed table after the claim lapsed: nothing left to do here.
    MoveWaiterToCurt();
    return;
  }
  for (int kind = 0; kind < 3; ++kind) {
    if (OnHand(kind) <= 0) continue;
    (this->*KindOf(kind).putDown)();
    SetBase(State::idleWithBox);
  }
}

void WaiterView::MoveBurgerToTable() {
  PutDown(0);
}
void WaiterView::MoveFriesToTable() {
  PutDown(1);
}
void WaiterView::MoveCokeToTable() {
  PutDown(2);
}

// Needs a booked table with a lead customer who is not eating yet, so repeated calls do not
// restart a meal in progress.
void WaiterView::EatTrigger(TableView& table) {
  CustomerView* lead = table.Customer1Ontable;
  if (table.isTableBooked && table.customerCount >= 1 && lead != nullptr &&
      !lead->isCustomerEating) {
    lead->Eat();
  }
}

void WaiterView::PutDown(int kind) {
  TableView* table = targetTable ? targetTable->GetComponent<TableView>() : nullptr;
  if (table == nullptr) return;
  if (table->isTrashOnTable) {
    ResetAndBackToCurt();
    return;
  }
  Kind k = KindOf(kind);
  TableStack t = TableStackOf(*table, kind);
  // The table is already full: the customers may eat, and the rest of the load is dropped by the
  // delayed reset.
  if (t.count >= static_cast<int>(t.slots.size())) {
    EatTrigger(*table);
    Invoke(&WaiterView::ResetAndBackToCurt, kFullTableReset);
    return;
  }
  // Items in flight still count in onHand. With 3 on hand and 1 leaving, 2 remain visible and the
  // next one comes from slot 1.
  const int inHand = k.onHand - leavingHand_[kind];
  if (inHand <= 0 || k.prefab == nullptr) return;
  // EatTrigger skips a customer marked as eating, so the mark is cleared for the delivery to start
  // the meal.
  if (table->Customer1Ontable != nullptr) table->Customer1Ontable->isCustomerEating = false;
  engine::GameObject* top = SlotAt(k.handSlots, inHand - 1);
  engine::GameObject* aim = SlotAt(t.slots, t.count);
  const engine::Vec3 from = top ? top->position() : gameObject().position();
  engine::GameObject* item =
      scene().pools().Spawn(*k.prefab, from, top ? top->rotation() : engine::kIdentity);
  if (item == nullptr || aim == nullptr) return;
  Show(top, false);
  ++leavingHand_[kind];
  const int run = runId_;
  // Captured for the landing, since targetTable may name another table by then.
  engine::Ref<engine::GameObject> tableObject = targetTable;
  scene()
      .tweens()
      .DoJump(*item, aim->position(), kJumpPower, 1, kFlightSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, item, kind, run, tableObject] {
        scene().pools().Return(*item);
        if (run != runId_) return;
        --leavingHand_[kind];
        TableView* landed = tableObject ? tableObject->GetComponent<TableView>() : nullptr;
        Kind l = KindOf(kind);
        if (l.onHand > 0) --l.onHand;
        if (landed == nullptr) return;
        TableStack s = TableStackOf(*landed, kind);
        // Slots the table emptied meanwhile are refilled from the top of what it holds now.
        if (s.count < static_cast<int>(s.slots.size())) {
          Show(SlotAt(s.slots, s.count), true);
          ++s.count;
        }
        if (s.count >= static_cast<int>(s.slots.size())) {
          EatTrigger(*landed);
          Invoke(&WaiterView::ResetAndBackToCurt, kFullTableReset);
          return;
        }
        // The next item starts only after this one has landed, so four items take about 4 * 0.15 +
        // 3 * 0.05 = 0.75 seconds.
        if (l.onHand > 0) {
          Invoke(l.putDown, kPutDownGap);
          return;
        }
        SetBase(State::idle);
        s.isOnTable = true;
        ++servings_;
        Invoke(&WaiterView::MoveWaiterToCurt, kRestAfterTable);
        EatTrigger(*landed);
      });
}

void WaiterView::ArriveAtPackagingTable() {
  const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
  engine::GameObject* object = unlocks ? unlocks->packingTable2 : nullptr;
  PackagingView* table = object ? object->GetComponent<PackagingView>() : nullptr;
  if (table == nullptr) return;
  isDeliveryTable2 = false;  // walking on through the zone starts no second chain
  for (int kind = 0; kind < 3; ++kind) {
    if (OnHand(kind) <= 0) continue;
    PackStack p = PackStackOf(*table, kind);
    // Full means one slot short of the list: with 10 slots, a count of 9 turns the waiter back to
    // a new run.
    if (p.count >= static_cast<int>(p.slots.size()) - 1) {
      SetAgentOn(false);
      SetBase(State::idleWithBox);
      ResetAndBackToCurt();
      return;
    }
    Show(table->canvus, false);
    (this->*KindOf(kind).deliver)(object);
    SetBase(State::idleWithBox);
  }
}

void WaiterView::MoveBurgerToDeliveryTable(engine::GameObject* table) {
  DeliverStep(0, table);
}
void WaiterView::MoveFriesToDeliveryTable(engine::GameObject* table) {
  DeliverStep(1, table);
}
void WaiterView::MoveCokeToDeliveryTable(engine::GameObject* table) {
  DeliverStep(2, table);
}

// Checks the table anew for each item, because it can fill up between two landings; what is left
// in the hand is then dropped.
void WaiterView::DeliverStep(int kind, engine::GameObject* tableObject) {
  PackagingView* table = tableObject ? tableObject->GetComponent<PackagingView>() : nullptr;
  if (table == nullptr) return;
  PackStack p = PackStackOf(*table, kind);
  if (p.count >= static_cast<int>(p.slots.size()) - 1) {
    ResetAndBackToCurt();
    return;
  }
  Kind k = KindOf(kind);
  const int inHand = k.onHand - leavingHand_[kind];
  if (inHand <= 0 || k.prefab == nullptr) return;
  engine::GameObject* top = SlotAt(k.handSlots, inHand - 1);
  engine::GameObject* aim = SlotAt(p.slots, p.count);
  const engine::Vec3 from = top ? top->position() : gameObject().position();
  engine::GameObject* item =
      scene().pools().Spawn(*k.prefab, from, top ? top->rotation() : engine::kIdentity);
  if (item == nullptr || aim == nullptr) return;
  // Raised for the flight and lowered on landing before the run check, so a run that ends in
  // mid-flight does not leave it set.
  if (GlobalData::instance != nullptr) GlobalData::instance->isFoodMovingToTable = true;
  Show(top, false);
  ++leavingHand_[kind];
  const int run = runId_;
  engine::Ref<engine::GameObject> target = tableObject;
  scene()
      .tweens()
      .DoJump(*item, aim->position(), kJumpPower, 1, kFlightSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, item, kind, run, target] {
        scene().pools().Return(*item);
        if (GlobalData::instance != nullptr) GlobalData::instance->isFoodMovingToTable = false;
        if (run != runId_) return;
        --leavingHand_[kind];
        engine::GameObject* object = target;
        PackagingView* packing = object ? object->GetComponent<PackagingView>() : nullptr;
        Kind l = KindOf(kind);
        if (l.onHand > 0) --l.onHand;
        if (packing == nullptr) return;
        PackStack s = PackStackOf(*packing, kind);
        if (s.count < static_cast<int>(s.slots.size())) {
          Show(SlotAt(s.slots, s.count), true);
          ++s.count;
        }
        // Calls the next step directly, without the gap used at dining tables.
        if (l.onHand > 0) {
          (this->*l.deliver)(object);  // drops the rest itself once the table is full
          return;
        }
        // Asks for a box only after the whole load is down, when no packing is under way and a box
        // place is left under the same one-short limit.
        if (!packing->isPacking &&
            packing->boxOnTableCount < static_cast<int>(packing->dummyBoxes.size()) - 1) {
          packing->InstantiateBoxUpdate();
        }
        ++servings_;
        // Unlike after serving a dining table, the next run begins without a rest.
        MoveWaiterToCurt();
      });
}

}  // namespace game
