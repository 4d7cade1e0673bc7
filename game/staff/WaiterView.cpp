// A waiter's start, its zones and the start of every food run.
#include "game/staff/WaiterView.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/delivery/PackagingView.h"
#include "game/dining/CustomerView.h"
#include "game/dining/TableController.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/frame/UiController.h"
#include "game/kitchen/CoockerView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/staff/WaiterKind.h"

namespace game {
namespace {

// Starts a waiter, reacts to the trigger zones it walks into and begins its food runs.
// MoveWaiterToCurt opens a run: it cancels pending calls, raises runId_, draws a food kind and
// walks to that machine. Entering a zone then passes control to the loading, table, packaging or
// trash steps, which come back to MoveWaiterToCurt when done. KindOf gathers one kind's hand,
// machine and callbacks, so shared steps need only a kind number: 0 burger, 1 fries, 2 coke. Table
// flags hold the current claim, and a table zone acts only while its flag is set.
engine::GameObject* MaxLabel(int kind) {
  const Controller* hub = Controller::instance;
  const UiController* hud = hub ? hub->uiController : nullptr;
  if (hud == nullptr) return nullptr;
  if (kind == 0) return hud->food1MaxText;
  if (kind == 1) return hud->food2MaxText;
  return hud->food3MaxText;
}

}  // namespace

// PutDown raises count and sets isOnTable through the returned value, so its members have to refer
// to the table's own fields for the change to last. Kinds other than 0 and 1 fall through to coke,
// with no range check.
TableStack TableStackOf(TableView& table, int kind) {
  if (kind == 0) {
    return {table.table1FirstFoodDummy, table.firstFoodOnFirstTableCount, table.isBurgerOnTable};
  }
  if (kind == 1)
    return {table.table1FriesDummy, table.friesOnFirstTableCount, table.isFriesOnTable};
  return {table.table1CokeDummy, table.cokeOnFirstTableCount, table.isCokeOnTable};
}

// The packaging counterpart of TableStackOf; DeliverStep raises count through it. It carries no
// on-table flag, since delivery steps look only at slots and count.
PackStack PackStackOf(PackagingView& table, int kind) {
  if (kind == 0) return {table.dummyBurgers, table.burgrOnTableCount};
  if (kind == 1) return {table.dummyFries, table.friesOnTableCount};
  return {table.dummyCoke, table.cokeOnTableCount};
}

// Values are matched to the members of Kind by position, so the three cases must keep the same
// order. Without a CoockerView the machine pointers are null and the maximum is 0; callers test
// machine or prefab before using them.
WaiterView::Kind WaiterView::KindOf(int kind) {
  CoockerView* m = CoockerView::instance;
  switch (kind) {
    case 0:
      return {firstFoodOnhandCount,
              dummyBurgers,
              isGoingForBurger,
              burgerPoint,
              &WaiterView::MoveBurgerToHand,
              &WaiterView::MoveBurgerToTable,
              &WaiterView::MoveBurgerToDeliveryTable,
              m,
              m ? &m->firstFoodStored : nullptr,
              m ? m->firstFoodMax : 0,
              m ? &m->firstFoodDummys : nullptr,
              m ? &m->isBurgerCooking : nullptr,
              m ? &m->firstFoodPrefab : nullptr,
              &CoockerView::StopCookingBurger,
              &CoockerView::CoockFirstFoodAndStack,
              [](CoockerView& c) { c.CoockFirstFoodAgain(1); },
              MaxLabel(0)};
    case 1:
      return {secondFoodOnhandCount,
              dummyFries,
              isGoingForFries,
              friesPoint,
              &WaiterView::MoveFriesToHand,
              &WaiterView::MoveFriesToTable,
              &WaiterView::MoveFriesToDeliveryTable,
              m,
              m ? &m->secondFoodStored : nullptr,
              m ? m->secondFoodMax : 0,
              m ? &m->secondFoodDummys : nullptr,
              m ? &m->isFriesCooking : nullptr,
              m ? &m->secondFoodPrefab : nullptr,
              &CoockerView::StopCookingFries,
              &CoockerView::CoockSecondFoodAndStack,
              [](CoockerView& c) { c.CoockSecondFoodAgain(1.0f); },
              MaxLabel(1)};
    default:
      return {thirdFoodOnhandCount,
              dummyCoke,
              isGoingForCoke,
              cokePoint,
              &WaiterView::MoveCokeToHand,
              &WaiterView::MoveCokeToTable,
              &WaiterView::MoveCokeToDeliveryTable,
              m,
              m ? &m->thirdFoodStored : nullptr,
              m ? m->thirdFoodMax : 0,
              m ? &m->thirdFoodDummys : nullptr,
              m ? &m->isCokeCooking : nullptr,
              m ? &m->thirdFoodPrefab : nullptr,
              &CoockerView::StopCookingCoke,
              &CoockerView::CoockThirdFoodAndStack,
              [](CoockerView& c) { c.CoockThirdFoodAgain(1.0f); },
              MaxLabel(2)};
  }
}

// A waiter that woke later has taken over instance, so destroying an earlier one must leave that
// pointer alone.
WaiterView::~WaiterView() {
  if (instance == this) instance = nullptr;
}

void WaiterView::Start() {
  if (agent) agent->acceleration = kInstantAcceleration;
  engine::Preferences& store = scene().store();
  // A stored speed or capacity replaces the value the component came with; without the key that
  // value stays in force.
  if (agent && store.HasKey(SaveKeys::kWaiterSpeed)) {
    agent->speed = store.GetFloat(SaveKeys::kWaiterSpeed);
  }
  if (store.HasKey(SaveKeys::kWaiterCapacity)) {
    maxFoodOnHandCount = store.GetInt(SaveKeys::kWaiterCapacity);
  }
  Invoke(&WaiterView::MoveToDestination, kFirstRunDelay);
}

int WaiterView::OnHand(int kind) const {
  if (kind == 0) return firstFoodOnhandCount;
  if (kind == 1) return secondFoodOnhandCount;
  return thirdFoodOnhandCount;
}

void WaiterView::SetBase(State state) {
  if (animator) animator->SetInteger("Base", static_cast<int>(state));
}

void WaiterView::SetAgentOn(bool on) {
  if (agent && agent->enabled() != on) agent->SetEnabled(on);
}

// Loading switches the agent off, so it is switched on before it gets a destination. A null point
// leaves both agent and path as they were.
void WaiterView::WalkTo(engine::GameObject* point) {
  if (point == nullptr || !agent) return;
  SetAgentOn(true);
  agent->SetDestination(point->position());
}

// Zeroing leavingHand_ goes together with a new runId_: flights from the old run return before
// they would decrement it, so the counts cannot drop below zero.
void WaiterView::HideHandSlots() {
  for (auto* slots : {&dummyBurgers, &dummyFries, &dummyCoke}) {
    for (engine::GameObject* slot : *slots) Show(slot, false);
  }
  for (int& n : leavingHand_) n = 0;
}

// Table numbers start at 1, so 3 reads index 2, isTable3. Numbers outside 1 to 7 give null, which
// callers taking a number from a tag or a draw must test.
bool* WaiterView::TableFlag(int tableNumber) {
  std::array<bool*, 7> flags = {&isTable1, &isTable2, &isTable3, &isTable4,
                                &isTable5, &isTable6, &isTable7};
  if (tableNumber < 1 || tableNumber > 7) return nullptr;
  return flags[static_cast<std::size_t>(tableNumber - 1)];
}

void WaiterView::ClearTableFlags() {
  for (int n = 1; n <= 7; ++n) *TableFlag(n) = false;
  isDeliveryTable1 = false;
  isDeliveryTable2 = false;
}

// CheckFoods only ever sets the OnHouse flags, so they have to be cleared here before a new scan,
// or orders already served would still count as wanted.
void WaiterView::ClearRunFlags() {
  isBurgerOnHouse = isFriesOnHouse = isCokeOnHouse = false;
  isGoingForBurger = isGoingForFries = isGoingForCoke = false;
  onTheWayToServe = false;
}

void WaiterView::MoveToDestination() {
  CheckFoods();
  MoveWaiterToCurt();
}

void WaiterView::MoveWaiterToCurt() {
  // A new run supersedes whatever the last one still had scheduled.
  ++runId_;
  // Loading repeats until cancelled; left running, it would go on filling the hand during the next
  // walk.
  for (auto load :
       {&WaiterView::MoveBurgerToHand, &WaiterView::MoveFriesToHand, &WaiterView::MoveCokeToHand}) {
    CancelInvoke(load);
  }
  CancelInvoke(&WaiterView::RetryServingDraw);
  CancelInvoke(&WaiterView::MoveWaiterToCurt);
  CancelInvoke(&WaiterView::ResetAndBackToCurt);
  pendingServeFood_ = -1;
  // A negative value means the waiter is not standing with a load; MoveToTable sets the time at
  // its first failed draw.
  standingSince_ = -1.0f;

  firstFoodOnhandCount = secondFoodOnhandCount = thirdFoodOnhandCount = 0;
  ClearRunFlags();
  // Has to come after ClearRunFlags, which wipes the wanted kinds, and before DrawKind, which
  // reads them.
  CheckFoods();
  ClearTableFlags();
  SetAgentOn(true);
  // Only one trash check per run: a pending one from an earlier run could claim a second table.
  CancelInvoke(&WaiterView::CheckForTrashOnTable);
  // EnterMachineZone cancels this check, so it runs only if the waiter is still walking when the
  // delay ends.
  Invoke(&WaiterView::CheckForTrashOnTable, kTrashCheckDelay);
  const int kind = DrawKind();
  Kind k = KindOf(kind);
  // Set after ClearRunFlags so that it survives; EnterMachineZone uses it to ignore the zones of
  // the other machines.
  k.isGoingFor = true;
  WalkTo(k.point);
  HideHandSlots();
  SetBase(State::walk);
  firstFoodOnhandCount = secondFoodOnhandCount = thirdFoodOnhandCount = 0;
}

// Draws among the unlocked kinds and rejects those no lead customer wants. With three kinds
// unlocked and only burger and coke wanted, a draw of 1 is thrown away and the loop tries again.
// The cap ends the loop when nothing is wanted.
int WaiterView::DrawKind() {
  const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
  const bool fries = unlocks != nullptr && unlocks->IsFriesUnlocked();
  const bool coke = unlocks != nullptr && unlocks->IsCokeUnlocked();
  // Coke without fries never comes from the unlock order; burger is the safe fetch then.
  if (!fries) return 0;
  const int kinds = coke ? 3 : 2;
  const bool wanted[] = {isBurgerOnHouse, isFriesOnHouse, isCokeOnHouse};
  for (int i = 0; i < kMaxKindDraws; ++i) {
    const int k = scene().random().Range(0, kinds);
    if (wanted[k]) return k;
  }
  return 0;  // nothing drawn is wanted: burger, as with no choice at all
}

// Looks only at the lead customer of each dining table. Several tables with the same order set the
// same flag once more, and packaging tables add nothing to the wanted kinds.
void WaiterView::CheckFoods() {
  const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
  if (unlocks == nullptr) return;
  for (engine::GameObject* object :
       {unlocks->table1, unlocks->table2, unlocks->table3, unlocks->table4, unlocks->table5,
        unlocks->table6, unlocks->table7}) {
    const TableView* table = object ? object->GetComponent<TableView>() : nullptr;
    if (table == nullptr || table->Customer1Ontable == nullptr) continue;
    const int order = table->Customer1Ontable->orderNumber;
    if (order == 0) isBurgerOnHouse = true;
    if (order == 1) isFriesOnHouse = true;
    if (order == 2) isCokeOnHouse = true;
  }
}

// Drops whatever is still carried and starts over. MoveWaiterToCurt cancels a scheduled call of
// this method, so a direct call leaves no second reset waiting.
void WaiterView::ResetAndBackToCurt() {
  ClearTableFlags();
  HideHandSlots();
  SetBase(State::walk);
  firstFoodOnhandCount = secondFoodOnhandCount = thirdFoodOnhandCount = 0;
  MoveWaiterToCurt();
}

void WaiterView::OnTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
  if (tag == "WaiterBurgerPoint") {
    EnterMachineZone(0);
  } else if (tag == "WaiterFriesPoint") {
    if (unlocks != nullptr && unlocks->IsFriesUnlocked()) EnterMachineZone(1);
  } else if (tag == "WaiterCokePoint") {
    if (unlocks != nullptr && unlocks->IsCokeUnlocked()) EnterMachineZone(2);
  } else if (tag == "WaiterDeliverTablePoint2") {
    // The flag is set only when MoveToTable drew this packaging table, so merely walking past does
    // nothing.
    if (isDeliveryTable2) ArriveAtPackagingTable();
  } else if (tag == "TrashBox") {
    if (onTheWayToTrash && !isEmptyingTrash_) StartCoroutine(ClearTrash());
  } else if (tag.rfind("WaiterTable", 0) == 0 && tag.size() == 17) {
    // "WaiterTable" fills indices 0 to 10, so index 11 holds the table digit: '3' - '0' gives 3.
    // Any other character yields a number that TableFlag answers with null.
    const int number = tag[11] - '0';
    bool* flag = TableFlag(number);
    if (flag == nullptr || !*flag) return;
    const Controller* hub = Controller::instance;
    const TableController* tables = hub ? hub->tableController : nullptr;
    if (tables == nullptr || number > static_cast<int>(tables->tables.size())) return;
    engine::GameObject* object = tables->tables[static_cast<std::size_t>(number - 1)];
    TableView* table = object ? object->GetComponent<TableView>() : nullptr;
    // The claim is dropped only after these lookups succeed; a failed one leaves the flag set.
    if (table == nullptr) return;
    // Walking on through the zone while unloading must not start a second put-down chain.
    *flag = false;
    WhenReachedToTable(table);
  }
}

// The three zones share one isCalled flag on the machine view, so leaving any of them clears it.
void WaiterView::OnTriggerExit(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == "WaiterBurgerPoint" || tag == "WaiterFriesPoint" || tag == "WaiterCokePoint") {
    if (CoockerView::instance != nullptr) CoockerView::instance->isCalled = false;
  }
}

void WaiterView::Describe(engine::Inspector& out) const {
  out.Field("firstFoodOnhandCount", firstFoodOnhandCount);
  out.Field("secondFoodOnhandCount", secondFoodOnhandCount);
  out.Field("thirdFoodOnhandCount", thirdFoodOnhandCount);
  out.Field("maxFoodOnHandCount", maxFoodOnHandCount);
  out.Field("trashOnHandCount", trashOnHandCount);
  out.Field("isGoingForBurger", isGoingForBurger);
  out.Field("isGoingForFries", isGoingForFries);
  out.Field("isGoingForCoke", isGoingForCoke);
  out.Field("onTheWayToServe", onTheWayToServe);
  out.Field("onTheWayToTrash", onTheWayToTrash);
  out.Field("isDeliveryTable2", isDeliveryTable2);
  out.Field("servings", servings_);
  out.Field("trashRuns", trashRuns_);
}

}  // namespace game
