// Sends each table its next group of customers from the customer pool.
#include "game/dining/CustomersController.h"

#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "game/dining/CashCounterView.h"
#include "game/dining/CustomerView.h"
#include "game/dining/TableView.h"
#include "game/frame/PathFollowMod.h"
#include "game/progression/AllLockAndUnlockView.h"

namespace game {

void CustomersController::Describe(engine::Inspector& out) const {
  out.Field("custmersPrefab", custmersPrefab);
  out.Field("totalCustomerInstantiated", totalCustomerInstantiated);
  out.Field("moneyTransfared", moneyTransfared);
}

engine::Routine CustomersController::InstantiateCustomers(
    int customerCount, engine::Vec3 destination, engine::Ref<engine::GameObject> targetTable) {
  // Once the counter is open, its line sends the group whenever it holds more than needed.
  const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
  const bool isCounterOpen = unlocks != nullptr && unlocks->IsCashCounterUnlocked();
  CashCounterView* counter = CashCounterView::instance;
  if (isCounterOpen && counter != nullptr &&
      customerCount < static_cast<int>(counter->waitingCustomers.size())) {
    counter->CallCustomerFromCounter(customerCount, destination, targetTable);
    co_return;
  }
  // Held across the waits between arrivals, so as a reference.
  const engine::Ref<TableView> table =
      targetTable ? targetTable->GetComponent<TableView>() : nullptr;
  const engine::Vec3 spawnAt =
      customerInatancePos ? customerInatancePos->position() : engine::Vec3{0.0f, 0.0f, 0.0f};
  for (int i = 0; i < customerCount; ++i) {
    engine::GameObject* body = scene().pools().Spawn(custmersPrefab, spawnAt, engine::kIdentity);
    CustomerView* customer = body ? body->GetComponent<CustomerView>() : nullptr;
    if (customer != nullptr) {
      if (PathFollowMod* follower = body->GetComponent<PathFollowMod>()) {
        follower->SetEnabled(false);
      }
      customer->SetEnabled(true);  // a customer that went back to the pool was switched off
      if (customer->agent != nullptr) customer->agent->SetDestination(destination);
      customer->foodEaten = 0;
      customer->targetTable = targetTable;
      customer->isComming = true;
      if (isCounterOpen) customer->TriggerWalkAnim();
      if (table != nullptr) {
        if (customer->isVipCustomer) table->isVipCustomerOnTable = true;
        engine::Ref<CustomerView>* seat[] = {&table->Customer1Ontable, &table->Customer2Ontable,
                                             &table->Customer3Ontable, &table->Customer4Ontable};
        if (i < 4) *seat[i] = customer;
      }
      ++totalCustomerInstantiated;
    }
    co_await engine::Wait{kGroupInterval};
  }
}

void CustomersController::EatFoodBySpecialCustomer() {
  // The special table's script (SpecialTableView) owns that meal and will be started here.
}

}  // namespace game
