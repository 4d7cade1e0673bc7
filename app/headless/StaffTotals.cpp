// Adds up what every waiter and the counter line did during a run.
#include "app/headless/StaffTotals.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/dining/CashCounterView.h"
#include "game/staff/WaiterView.h"

namespace app {

StaffTotals CountStaff(const engine::Scene& scene) {
  StaffTotals totals;
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (const game::WaiterView* waiter = o.GetComponent<game::WaiterView>()) {
      totals.waiterServings += waiter->servings();
      totals.waiterTrashRuns += waiter->trashRuns();
    }
    if (const game::CashCounterView* counter = o.GetComponent<game::CashCounterView>()) {
      totals.lineCustomersCalled += counter->lineCustomersCalled();
    }
  });
  return totals;
}

}  // namespace app
