// A waiter's trash runs: claiming the lowest dirty table, collecting its trash (which calls the
// table's next group) and emptying the hands into the trash box.
#include <cstddef>

#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/dining/CustomersController.h"
#include "game/dining/TableController.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/SlotStack.h"
#include "game/kitchen/TrashBoxView.h"
#include "game/staff/WaiterController.h"
#include "game/staff/WaiterView.h"

namespace game {

// Runs a waiter's trash trip in stages that share the hand count trashOnHandCount.
// CheckForTrashOnTable claims the first table with unclaimed trash and sends the waiter there;
// CollectTrash moves its pieces into the hand slots and starts GoToTrashBox; ClearTrash throws the
// carried pieces into the box, resets the count and flags and ends with MoveWaiterToCurt.
// CollectTrash and ClearTrash switch the nav agent off when they begin; GoToTrashBox and the end
// of ClearTrash switch it back on.
void WaiterView::CheckForTrashOnTable() {
  const Controller* hub = Controller::instance;
  const TableController* tables = hub ? hub->tableController : nullptr;
  if (tables == nullptr) return;
  for (std::size_t i = 0; i < tables->tables.size(); ++i) {
    engine::GameObject* object = tables->tables[i];
    TableView* table = object ? object->GetComponent<TableView>() : nullptr;
    if (table == nullptr || !table->isTrashOnTable || table->isWaiterCommingToCollect) continue;
    // The claim makes later searches pass this table over until CollectTrash clears it.
    table->isWaiterCommingToCollect = true;
    StartCoroutine(table->WaitAndRecheck());
    // The serving flags are cleared before the new walk, so the waiter is not left marked as
    // carrying out an order.
    onTheWayToServe = false;
    isGoingForBurger = isGoingForFries = isGoingForCoke = false;
    isBurgerOnHouse = isFriesOnHouse = isCokeOnHouse = false;
    UpdateTablesBool(static_cast<int>(i));
    const WaiterController* roster = hub->waiterController;
    if (roster != nullptr) WalkTo(SlotAt(roster->tablePoints, static_cast<int>(i)));
    return;
  }
}

void WaiterView::UpdateTablesBool(int tableIndex) {
  // Table flags are numbered from 1, so index 0 sets flag 1; a number without a flag is ignored.
  if (bool* flag = TableFlag(tableIndex + 1)) *flag = true;
}

engine::Routine WaiterView::CollectTrash(TableView* tableView) {
  SetAgentOn(false);
  // The table may be destroyed during a wait, so the loop tests this reference before each piece.
  engine::Ref<TableView> table = tableView;
  CustomersController* customers =
      Controller::instance ? Controller::instance->customersController : nullptr;
  if (customers != nullptr) {
    // Started before ResetChairs, so the count passed on is the one the table had before the
    // reset.
    StartCoroutine(customers->InstantiateCustomers(
        tableView->customerCount, tableView->gameObject().position(), &tableView->gameObject()));
  }
  tableView->ResetChairs();
  tableView->isTrashOnTable = false;
  tableView->isWaiterCommingToCollect = false;
  SetBase(State::idleWithBox);
  const TrashBoxView* box = TrashBoxView::instance;
  const std::size_t pieces = tableView->trashes.size();
  bool walking = false;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (!table) break;
    engine::GameObject* piece = table->trashes[i];
    // The count is also the index of the next free slot: with 2 pieces in hand, slots 0 and 1 are
    // shown and the next piece takes slot 2.
    engine::GameObject* slot = SlotAt(dummyTrashes, trashOnHandCount);
    if (piece != nullptr) {
      Show(piece, false);
      if (box != nullptr && slot != nullptr) {
        if (engine::GameObject* flying =
                scene().pools().Spawn(box->trashPrefab, piece->position(), engine::kIdentity)) {
          flying->SetLocalScale(engine::Vec3{kTrashScale});
          scene()
              .tweens()
              .DoJump(*flying, slot->position(), kJumpPower, 1, kTrashFlightSeconds)
              .OnComplete([this, flying] { scene().pools().Return(*flying); });
        }
      }
    }
    // The hand holds one more slot than any table's trash; past it the piece is just cleared.
    if (slot != nullptr) {
      Show(slot, true);
      ++trashOnHandCount;
    }
    co_await engine::Wait{kTrashGap};
    // Only the first gap starts the walk; GoToTrashBox has its own delay, during which this loop
    // goes on with the other pieces.
    if (!walking) {
      walking = true;
      StartCoroutine(GoToTrashBox());
    }
  }
  // A table with no pieces never enters the loop, so its trip starts here.
  if (!walking) StartCoroutine(GoToTrashBox());
}

engine::Routine WaiterView::GoToTrashBox() {
  co_await engine::Wait{kTrashWalkDelay};
  onTheWayToTrash = true;
  SetAgentOn(true);
  if (TrashBoxView::instance != nullptr) WalkTo(&TrashBoxView::instance->gameObject());
  SetBase(State::walkWithBox);
}

engine::Routine WaiterView::ClearTrash() {
  isEmptyingTrash_ = true;
  SetAgentOn(false);
  const TrashBoxView* box = TrashBoxView::instance;
  // With 3 carried, pieces fly from slots 3, 2 and 1, and slot 0 is hidden after the loop.
  const int carried = trashOnHandCount;
  for (int i = 0; i < carried; ++i) {
    SetBase(State::idleWithBox);
    // Pieces leave from one slot above the top piece downward; slot 0 goes last.
    engine::GameObject* slot = SlotAt(dummyTrashes, carried - i);
    if (box != nullptr) {
      const engine::Vec3 from = slot ? slot->position() : gameObject().position();
      if (engine::GameObject* flying =
              scene().pools().Spawn(box->trashPrefab, from, engine::kIdentity)) {
        flying->SetLocalScale(engine::Vec3{kTrashScale});
        if (box->destroyPoint != nullptr) {
          scene().tweens().DoJump(*flying, box->destroyPoint->position(), kJumpPower, 1,
                                  kTrashFlightSeconds);
        }
        // Returned after a delay and not on landing, so a piece with no destroyPoint to jump to
        // goes back to the pool as well.
        scene().pools().Return(*flying, kTrashReturnDelay);
      }
    }
    Show(slot, false);
    co_await engine::Wait{kTrashGap};
  }
  SetBase(State::idle);
  Show(SlotAt(dummyTrashes, 0), false);
  trashOnHandCount = 0;
  SetAgentOn(true);
  onTheWayToTrash = false;
  isEmptyingTrash_ = false;
  ++trashRuns_;
  // Comes last, once the count and flags are reset and the agent is on.
  MoveWaiterToCurt();
}

}  // namespace game
