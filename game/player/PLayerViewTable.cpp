// The cook at a dining table: touching it serves the food in hand item by item (or clears its
// trash), leaving it ends the serving, and walking over a table's money collects the pile.
#include <string>
#include <vector>

#include "engine/core/SafeNumber.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/OffscreenMarker.h"
#include "game/delivery/DriveThrowView.h"
#include "game/dining/CustomerView.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

constexpr int kTableLayer = 6;
// Only the first item of a serving waits this long after the touch.
constexpr float kFirstDropDelay = 0.1f;
// Counted from the landing of the previous item, not from its take-off, so one chain has one item
// in the air at a time and needs about 0.17 s for each.
constexpr float kNextDropDelay = 0.02f;
constexpr float kJumpPower = 6.0f;
constexpr float kJumpSeconds = 0.15f;
constexpr float kEffectSeconds = 2.0f;

// What one food kind's table drop touches. Burgers count on landing; fries and cokes count
// the moment they leave the hand and reserve their table slot then.
struct TableFood {
  int& onHand;
  std::vector<engine::Ref<engine::GameObject>>& handSlots;
  int& onTable;
  std::vector<engine::Ref<engine::GameObject>>& tableSlots;
  bool& isOnTable;
  const std::string& prefab;
  std::string_view servedKey;
  bool countsAtStart;
  void (PLayerView::*drop)();
};

// By kind: whether an item leaves the hand's count as it takes off (else as it lands).
constexpr bool kCountsAtStart[3] = {false, true, true};

// Kinds other than 0 and 1 give the third food. The references let a drop change the cook's and
// the table's own counts.
TableFood TableFoodOf(int kind, PLayerView& cook, TableView& table, const CoockerView& machines) {
  switch (kind) {
    case 0:
      return {cook.firstFoodOnhand,       cook.firstFoodDummys,  table.firstFoodOnFirstTableCount,
              table.table1FirstFoodDummy, table.isBurgerOnTable, machines.firstFoodPrefab,
              SaveKeys::kBurgerServed,    kCountsAtStart[0],     &PLayerView::MoveBurgerToTable1};
    case 1:
      return {cook.secondFoodOnhand,  cook.secondFoodDummys, table.friesOnFirstTableCount,
              table.table1FriesDummy, table.isFriesOnTable,  machines.secondFoodPrefab,
              SaveKeys::kFrieServed,  kCountsAtStart[1],     &PLayerView::MoveFriesToTable1};
    default:
      return {cook.thirdFoodOnhand,  cook.thirdFoodDummys, table.cokeOnFirstTableCount,
              table.table1CokeDummy, table.isCokeOnTable,  machines.thirdFoodPrefab,
              SaveKeys::kColaServed, kCountsAtStart[2],    &PLayerView::MoveCokeToTable1};
  }
}

// Slots fill from the bottom, so a visible last slot means a full table. An empty list also counts
// as full, which keeps food from being sent to a table without slots, while a null last slot
// counts as not shown.
bool LastSlotShown(const std::vector<engine::Ref<engine::GameObject>>& slots) {
  return slots.empty() || (slots.back() != nullptr && slots.back()->activeSelf());
}

// Accepts exactly "Table1" to "Table7". The length test comes first, so it rules out "Table10" and
// makes reading the sixth character valid.
bool IsTableTag(const std::string& tag) {
  return tag.size() == 6 && tag.rfind("Table", 0) == 0 && tag[5] >= '1' && tag[5] <= '7';
}

// The touched collider may sit on a child object, so the search climbs through the parents and
// returns null if none holds a table.
TableView* TableOf(engine::GameObject& object) {
  for (engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (TableView* t = o->GetComponent<TableView>()) return t;
  }
  return nullptr;
}

// The lead customer starts eating if it is seated and not eating yet.
void StartEatingIfWaiting(TableView& table) {
  CustomerView* lead = table.Customer1Ontable;
  if (table.isTableBooked && table.customerCount >= 1 && lead != nullptr &&
      !lead->isCustomerEating) {
    lead->Eat();
  }
}

}  // namespace

void PLayerView::OnCollisionEnter(engine::Collider& other) {
  if (other.gameObject().layer() != kTableLayer) return;
  if (TableView* table = TableOf(other.gameObject())) ServeTable(*table);
}

// Clearing onTable stops the serving, since a drop still scheduled returns at its first check.
// Items already in the air land normally.
void PLayerView::OnCollisionExit(engine::Collider& other) {
  if (IsTableTag(other.gameObject().tag)) onTable = false;
}

// Remembers the table for the scheduled drops, then either collects its trash or starts one chain
// of drops for each kind in hand that the table has room for.
void PLayerView::ServeTable(TableView& table) {
  onTable = true;
  tableView = &table;
  // A dirty table is cleared first, and no food is served by this touch.
  if (table.isTrashOnTable) {
    StartCoroutine(CollectTrash(&table));
    return;
  }
  GlobalData* global = GlobalData::instance;
  if (global == nullptr) return;

  // The first serving of the tutorial: table 1's lead customer eats exactly what the cook brings.
  engine::Preferences& store = scene().store();
  if (global->isFoodOnHand &&
      (!store.HasKey(SaveKeys::kFirsTimeServing) || store.GetInt(SaveKeys::kTutorialState) <= 3)) {
    if (TutorialController* tutorial = TutorialController::instance) {
      Show(tutorial->table1Indicator, false);
      tutorial->ShowText(false);
      if (engine::OffscreenMarker* marker = tutorial->Table1Marker()) marker->SetOn(false);
    }
    const AllLockAndUnlockView* registry = AllLockAndUnlockView::instance;
    TableView* first = registry && registry->table1 ? TableOf(*registry->table1) : nullptr;
    if (first != nullptr && first->Customer1Ontable != nullptr) {
      // With 2 burgers in hand the customer's capacity becomes 2. The customer is taken from the
      // registry's table 1, whichever table was touched.
      first->Customer1Ontable->foodEatingcapacity = firstFoodOnhand;
      first->Customer1Ontable->isItFirstCustomer = true;
    }
    // CollectTrash looks for this value to show the trash lesson once, and then sets it to false.
    store.SetString(SaveKeys::kFirsTimeServing, SaveKeys::kTrue);
  }

  const CoockerView* machines = CoockerView::instance;
  if (machines == nullptr) return;
  UiController* ui = Controller::instance ? Controller::instance->uiController : nullptr;
  for (int kind = 0; kind < 3; ++kind) {
    TableFood f = TableFoodOf(kind, *this, table, *machines);
    // Carried trash blocks all serving, because the food under it is hidden until the trash is
    // thrown away.
    if (f.onHand <= 0 || LastSlotShown(f.tableSlots) || isTrashOnHand) continue;
    Invoke(f.drop, kFirstDropDelay);
    global->isHandFull = false;
    if (ui != nullptr) {
      Show(ui->playerMaxText, false);
      Show(ui->playerMaxText2, false);
      Show(ui->playerMaxText3, false);
    }
  }
}

void PLayerView::MoveBurgerToTable1() {
  MoveFoodToTable(0);
}
void PLayerView::MoveFriesToTable1() {
  MoveFoodToTable(1);
}
void PLayerView::MoveCokeToTable1() {
  MoveFoodToTable(2);
}

// Burgers in the air are still part of the hand's count, so a caller can subtract this to get what
// is really held: 3 counted with 1 flying leaves 2. The other kinds are taken off the count at
// take-off and give 0. The range check keeps the array index valid.
int PLayerView::HandItemsInFlight(int kind) const {
  if (kind < 0 || kind > 2 || kCountsAtStart[kind]) return 0;
  return foodFlyingToTable_[kind];
}

// Sends one item to the table, and its landing schedules the next. Touching the table again can
// start a second chain while an item flies, so the free slots are worked out with items in flight
// included.
void PLayerView::MoveFoodToTable(int kind) {
  GlobalData* global = GlobalData::instance;
  const CoockerView* machines = CoockerView::instance;
  TableView* table = tableView;
  if (!onTable || table == nullptr || global == nullptr || machines == nullptr) return;
  TableFood f = TableFoodOf(kind, *this, *table, *machines);
  int& flying = foodFlyingToTable_[kind];
  // Items already on their way count against both the hand and the table's free slots.
  const int leftInHand = f.countsAtStart ? f.onHand : f.onHand - flying;
  // With 3 burgers counted, 1 flying and 1 on the table, 2 are left in the hand and 2 slots are
  // taken, so the burger goes from hand slot 1 to table slot 2. Fries need no correction, as their
  // counts moved at take-off.
  const int reserved = f.countsAtStart ? f.onTable : f.onTable + flying;
  if (leftInHand <= 0 || reserved >= static_cast<int>(f.tableSlots.size())) return;
  engine::GameObject* hand = SlotAt(f.handSlots, leftInHand - 1);
  engine::GameObject* target = SlotAt(f.tableSlots, reserved);
  if (hand == nullptr || target == nullptr) return;

  global->isFoodMovingToTable = true;
  f.isOnTable = true;
  // Cleared so that StartEatingIfWaiting can call Eat again after the landing, as it skips a
  // customer marked as eating.
  if (table->Customer1Ontable != nullptr) table->Customer1Ontable->isCustomerEating = false;
  engine::GameObject* item = scene().pools().Spawn(f.prefab, hand->position(), hand->rotation());
  hand->SetActive(false);
  // Counted as served at take-off, so a burger sent back to the hand has to take this one away
  // again.
  scene().store().SetInt(f.servedKey,
                         engine::SafeNumber::Add(scene().store().GetInt(f.servedKey), 1));
  if (f.countsAtStart) {
    f.onHand -= 1;
    f.onTable += 1;
  }
  ++flying;

  // Captures the table itself and not the tableView field, which may point to another table by the
  // time the item lands.
  auto land = [this, kind, table, target, item] {
    const CoockerView* machines = CoockerView::instance;
    GlobalData* global = GlobalData::instance;
    if (machines == nullptr || global == nullptr) return;
    TableFood f = TableFoodOf(kind, *this, *table, *machines);
    // Lowered before the index below is computed. With 3 burgers counted and no other in the air,
    // the returned one shows hand slot 2, the slot it left.
    --foodFlyingToTable_[kind];
    // A waiter can fill the table while a burger flies: it comes back to the hand, unserved,
    // rather than counting past the table's last slot.
    if (!f.countsAtStart && f.onTable >= static_cast<int>(f.tableSlots.size())) {
      global->isFoodMovingToTable = false;
      Show(SlotAt(f.handSlots, f.onHand - foodFlyingToTable_[kind] - 1), true);
      scene().store().SetInt(f.servedKey,
                             engine::SafeNumber::Add(scene().store().GetInt(f.servedKey), -1));
      if (item != nullptr) scene().pools().Return(*item);
      StartEatingIfWaiting(*table);
      return;
    }
    if (SoundManager::instance) {
      SoundManager::instance->PlaySound(SoundManager::instance->foodCollecting);
    }
    global->isFoodMovingToTable = false;
    if (!onHandEffect.empty()) {
      if (engine::GameObject* effect =
              scene().pools().Spawn(onHandEffect, target->position(), engine::kIdentity)) {
        scene().pools().Return(*effect, kEffectSeconds);
      }
    }
    if (!f.countsAtStart) {
      f.onTable += 1;
      f.onHand -= 1;
    }
    // The landing shows the top of what the table holds now: if the table ate while this flew,
    // the slot it aimed at can lie above the count.
    bool isWithinCount = false;
    for (int i = 0; !isWithinCount && i < f.onTable && i < static_cast<int>(f.tableSlots.size());
         ++i) {
      isWithinCount = f.tableSlots[static_cast<std::size_t>(i)] == target;
    }
    // If the item aimed at slot 3 but the table now holds only 2, the aim is outside the count and
    // slot 1 is shown instead, so the visible food matches the number.
    Show(isWithinCount ? target : SlotAt(f.tableSlots, f.onTable - 1), true);
    if (Controller::instance && Controller::instance->gameController) {
      Controller::instance->gameController->PlayHaptic();
    }
    if (item != nullptr) scene().pools().Return(*item);

    // The next drop starts only from a landing and only while food, a free last slot and a clean
    // table remain.
    if (f.onHand > 0 && !LastSlotShown(f.tableSlots) && !table->isTrashOnTable) {
      Invoke(f.drop, kNextDropDelay);
    }
    // A pickup begins only when the other kinds are at zero, so this count stands for the whole
    // hand. ResetHand then clears all three stacks.
    if (f.onHand == 0) {
      global->isFoodOnHand = false;
      ResetHand();
      StartEatingIfWaiting(*table);
    } else if (f.onTable == static_cast<int>(f.tableSlots.size())) {
      // The table is full although the hand is not empty, so no more food can come and the
      // customer need not wait. In any other case the next landing decides.
      StartEatingIfWaiting(*table);
    }
  };
  // Without a pooled item the landing runs at once, which keeps the counts and the chain of drops
  // going.
  if (item == nullptr) {
    land();
    return;
  }
  scene()
      .tweens()
      .DoJump(*item, target->position(), kJumpPower, 1, kJumpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(land);
}

// Money that belongs to no table is looked for at a drive-through window, which must sit on the
// zone's direct parent. If neither is found, nothing happens.
void PLayerView::CollectMoneyZone(engine::GameObject& zone) {
  TableView* table = TableOf(zone);
  if (table == nullptr) {
    DriveThrowView* window =
        zone.parent() != nullptr ? zone.parent()->GetComponent<DriveThrowView>() : nullptr;
    if (window != nullptr) window->StartCoroutine(window->CollectMoney());
    return;
  }
  table->StartCoroutine(table->CollectMoney());
  // Bills are hidden, and null or already hidden ones are passed over. The list is then emptied,
  // so a later touch does not go through the same bills again.
  for (engine::GameObject* bill : table->destroyableMoney) {
    if (bill != nullptr && bill->activeSelf()) bill->SetActive(false);
  }
  table->destroyableMoney.clear();
}

}  // namespace game
